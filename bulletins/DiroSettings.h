#pragma once
// The bulletin settings of DIRO.CNF: the wording around the text bulletins,
// the mail addressing and subjects, and the spooling channel of each product
// kind.  Filled once at start-up (delivery/Diro.h reads the file),
// read-only afterwards.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Channel codes of [SPOOLING] TLG and BUFR.
enum class TSpoolChannel {
  Clipboard = 0,  // text: clipboard; BUFR: the file stays where it was written
  SpoolFolder = 1,
  FTP = 2,
  SystemMail = 3,
  SMTP = 4,
};

// The two mail kinds: the text bulletins and the BUFR files.
enum class TMailKind { Text = 0, BUFR = 1 };

// The index of a mail kind in the address arrays.
constexpr std::size_t MailIndex(TMailKind kind) { return static_cast<std::size_t>(kind); }

// The names of the TEMP parts 1 ... 4 (index 0 unused): the default part
// markers and mail subjects.
inline constexpr std::array<std::string_view, 5> kTempPartName = {"", "TTAA", "TTBB", "TTCC",
                                                                  "TTDD"};

struct tDiroSettings {
  // [FM35], indexed by part 1 ... 4 (index 0 unused).
  std::array<std::string, 5> Head{};        // AHead ... DHead
  std::array<std::string, 5> OrgSecHead{};  // AOrgSecHead ... (the part markers)
  std::array<std::string, 5> SecHead{};     // ASecHead ...
  std::string TEMPSep = "=";
  std::string TEMPOrgSep = "=";
  std::string CRLF = "\r\n";
  std::string TEMPTail = "\r\nNNNN";
  std::string TEMPBBBHead = " ", TEMPBBBTail = " ";
  std::string SLOYBBBHead = " ", SLOYBBBTail = " ";

  // [Priz]
  std::string PrizHead, PrizSecHead;
  std::string PrizCRLF = "\r\n";
  std::string PrizOrgSep, PrizSep, PrizTail;
  std::string PrizBBBHead, PrizBBBTail;

  // [SLOY]
  std::string SLOYHead;
  std::string SLOYOrgSecHead;  // "СЛОЙ" unless configured
  std::string SLOYSecHead, SLOYSep, SLOYOrgSep, SLOYTail;
  bool SLOYAsIs = false;
  bool SLOYYYGG = false;
  bool SLOYYYGG1st = false;
  bool SLOYNoIndex = false;
  bool SLOYmph = false;
  std::string YYGGChar = "0";  // at most one character
  // Caption of the layer button: "СЛОЙ", or "СЛОЙ(" + UTCBias + ")" when the
  // day-and-hour group is written in local time.  (SLOYLoc and UTCBias
  // themselves go to the ascent model.)
  std::string LayerCaption;

  // [MAILTXT] (index MailIndex(TMailKind::Text)) and [MAILBIN]
  // (MailIndex(TMailKind::BUFR)); read only for the mail channels.
  std::array<std::string, 2> MailFrom{}, MailTo{}, CCTo{}, BCCTo{};
  // Subject templates indexed by product tag 1 ... 8 (index 0 unused).
  std::array<std::string, 9> Subject{};

  // [SPOOLING]
  TSpoolChannel TLG = TSpoolChannel::SpoolFolder;
  TSpoolChannel BUFR = TSpoolChannel::SpoolFolder;
  std::string TLGSave;  // empty, or a folder ending in "\" or ":"
  std::string BUFRSave;
  // The folder the setting named when it was not found at start-up (the
  // setting itself is then cleared): nothing may go out through that channel
  // as if it had reached it.
  std::string TLGSaveNotFound, BUFRSaveNotFound;

  tDiroSettings();
};
