#pragma once
// The bulletin settings of DIRO.CNF: the wording around the text bulletins,
// the mail addressing and subjects, and the spooling channel of each product
// kind.  Filled once at start-up, read-only afterwards.
#include <array>
#include <string>
#include <string_view>

class TMyIniFile;
class TPrompt;
class TUAMessage;

// Channel codes of [SPOOLING] TLG and BUFR.
enum TSpoolChannel {
  scClipboard = 0,  // text: clipboard; BUFR: the file stays where it was written
  scSpoolFolder = 1,
  scFTP = 2,
  scSystemMail = 3,
  scSMTP = 4,
};

// Index of the two mail kinds in the address arrays.
enum TMailKind { mkText = 0, mkBUFR = 1 };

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

  // [MAILTXT] (index mkText) and [MAILBIN] (index mkBUFR); read only for the
  // mail channels.
  std::array<std::string, 2> MailFrom{}, MailTo{}, CCTo{}, BCCTo{};
  // Subject templates indexed by product tag 1 ... 8 (index 0 unused).
  std::array<std::string, 9> Subject{};

  // [SPOOLING]
  int TLG = scSpoolFolder;
  int BUFR = scSpoolFolder;
  std::string TLGSave;  // empty, or a folder ending in "\" or ":"
  std::string BUFRSave;

  tDiroSettings();
};

// A spool folder as the settings give it: blanks trimmed, a backslash
// appended unless it is empty or ends with ":" or a separator ("D:" stays the
// current folder of drive D).
std::string SpoolFolderSetting(std::string_view value);

// A channel code of [SPOOLING]: the remainder of the absolute value by 5.
int SpoolChannel(int value);

// The day-and-hour offset of [SLOY] UTCBias: the remainder by 13 with the
// sign of the value (-12 ... 12).
int UTCBiasHours(int value);

// The bulletin settings of DIRO.CNF from an open file: [SPOOLING] (with the
// mail sections of the chosen channels), [Priz], [FM35], [SLOY].  The FTP and
// SMTP tasks of the channels are the sender's part (delivery/ChannelTasks.h).
void ReadBulletinSettings(const TMyIniFile& diro, TUAMessage& message, TPrompt& prompt,
                          tDiroSettings& settings);

// The mail sections [MAILTXT] / [MAILBIN] (addresses and subjects) of the
// channels the settings choose; nothing for the other channels.
void ReadMailSettings(const TMyIniFile& diro, tDiroSettings& settings);

// A spool folder that does not exist is reported through the prompt and
// emptied: it is not used this run.
void CheckSpoolFolder(std::string& folder, TPrompt& prompt);
