/*
 * Turns DIRO.CNF into the records the rest of the program reads: tDiroSettings for bulletins,
 * spooling and mail, tChannelTasks for the FTP and SMTP senders, and the BUFR fields of the ascent
 * message. ReadDiroSettings first refuses a blank file or one with a section written twice. It
 * then resets both records and reads [SPOOLING] (with the mail sections of the chosen channels),
 * [Priz], [FM35], [SLOY], the task sections and [BUFR], in that order. SelectChannels repeats only
 * the channel-dependent part after the channels change. Several integer keys are folded into range
 * by absolute value and remainder rather than rejected.
 */
#include "delivery/Diro.h"

#include <cstdlib>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/MyIniFile.h"
#include "base/Prompt.h"
#include "base/TextUtils.h"
#include "model/BUFRMagnitude.h"
#include "model/Placeholders.h"
#include "model/UAMessage.h"

namespace {

// Index 0 is empty, so parts 1 ... 4 map straight to A ... D, in the way that Head[part] and
// Subject[part] use them.
const char* const kPartLetter[] = {"", "A", "B", "C", "D"};

// The value is widened before its absolute value is taken, so INT_MIN gives 2147483648 and does
// not overflow.
long long AbsInt(int value) { return std::llabs(static_cast<long long>(value)); }

// A text value with the "#$hh" escapes decoded.
std::string Decoded(const TMyIniFile& ini, std::string_view section, std::string_view key,
                    std::string_view def) {
  return DecodeEscapes(ini.ReadString(section, key, def));
}

// Only these two channels need the addresses and subjects of [MAILTXT]/[MAILBIN]. The other
// channels skip those sections.
bool IsMailChannel(TSpoolChannel channel) {
  return channel == TSpoolChannel::SystemMail || channel == TSpoolChannel::SMTP;
}

// --- [SPOOLING], [MAILTXT], [MAILBIN] ---------------------------------------

void ReadMail(const TMyIniFile& ini, const char* section, TMailKind kind, tDiroSettings& s) {
  // MailIndex maps the kind to its slot in the four address arrays, and ReadChannelTasks reads the
  // same slot back into the SMTP task.
  const std::size_t k = MailIndex(kind);
  s.MailFrom[k] = ini.ReadString(section, "MailFrom", "");
  s.MailTo[k] = ini.ReadString(section, "MailTo", "");
  // No built-in copy address: it would send every station's mail to a third
  // party.
  s.CCTo[k] = ini.ReadString(section, "CCTo", "");
  s.BCCTo[k] = ini.ReadString(section, "BCCTo", "");
}

// A relative spool folder under the base folder, made there; unchanged
// without a base.
void PlaceSpoolFolder(std::string& folder, const std::string& base) {
  // An absolute path is kept as given. A relative one is joined to the base and created there,
  // before CheckSpoolFolder runs, so the folder just made is then found.
  if (base.empty() || folder.empty() || IsAbsolutePath(folder)) return;
  folder = IncludeTrailingDelim(base) + folder;
  ForcePrivateFolders(folder);
}

void ReadSpooling(const TMyIniFile& ini, TPrompt& prompt, tDiroSettings& s,
                  const std::string& spoolBase) {
  // A missing TLG or BUFR key gives channel 1. Any value is folded into 0 ... 4, so -7 gives 2.
  s.TLG = SpoolChannel(ini.ReadInteger("SPOOLING", "TLG", 1));
  s.TLGSave = SpoolFolderSetting(ini.ReadString("SPOOLING", "TLGSave", ""));
  s.BUFR = SpoolChannel(ini.ReadInteger("SPOOLING", "BUFR", 1));
  s.BUFRSave = SpoolFolderSetting(ini.ReadString("SPOOLING", "BUFRSave", ""));
  PlaceSpoolFolder(s.TLGSave, spoolBase);
  PlaceSpoolFolder(s.BUFRSave, spoolBase);
  // The text folder is checked whatever its channel. The BUFR folder is checked only when BUFR
  // spools to a folder.
  s.TLGSaveNotFound = CheckSpoolFolder(s.TLGSave, prompt);
  if (s.BUFR == TSpoolChannel::SpoolFolder)
    s.BUFRSaveNotFound = CheckSpoolFolder(s.BUFRSave, prompt);
  // TLG and BUFR must already be set here, because ReadMailSettings reads only the mail sections
  // of mail channels.
  ReadMailSettings(ini, s);
}

// A DIRO.CNF that would give every product the defaults without a word, or
// whose sections could be read from either of two places, stops the start.
void CheckDiroFile(const std::string& path, const TMyIniFile& diro) {
  // A missing file is reported as missing before the blank-content test could report it as empty.
  if (!FileExists(path)) throw EAeroError(txt("Не найден ") + DisplayPath(path));
  // Nothing but a byte-order mark, blanks and line ends (NUL bytes too: the
  // upper halves of a UTF-16 file's blanks).
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) throw EAeroError(txt("Не найден ") + DisplayPath(path));
  // The explicit length 5 keeps the NUL inside the set. A plain literal would end at it.
  static constexpr std::string_view kNothing(" \t\r\n\0", 5);
  // The two UTF-16 marks are tested here, and any other mark is left to ByteOrderMarkLength. The
  // search for content starts after the mark.
  const size_t bom = bytes.size() >= 2 && (bytes.compare(0, 2, "\xFF\xFE") == 0 ||
                                           bytes.compare(0, 2, "\xFE\xFF") == 0)
                         ? 2
                         : ByteOrderMarkLength(bytes);
  if (bytes.find_first_not_of(kNothing, bom) == std::string::npos)
    throw EAeroError(txt("Файл ") + DisplayPath(path) + txt(" пуст: в нём нет ни одного раздела"));
  std::string repeated;
  // A section written twice would let its keys come from either copy, so the start stops and the
  // message names the repeated section.
  if (diro.FindRepeatedSection(repeated))
    throw EAeroError(txt("В файле ") + DisplayPath(path) + txt(" раздел [") + repeated +
                     txt("] записан дважды: оставьте один"));
}

// --- [Priz], [FM35], [SLOY] ---------------------------------------------------

void ReadPriz(const TMyIniFile& ini, tDiroSettings& s) {
  // Each text value passes through Decoded, so escapes in the file are turned into characters.
  // Only CRLF has a non-empty default.
  s.PrizHead = Decoded(ini, "Priz", "PrizHead", "");
  s.PrizSecHead = Decoded(ini, "Priz", "PrizSecHead", "");
  s.PrizCRLF = Decoded(ini, "Priz", "CRLF", "\r\n");
  s.PrizOrgSep = Decoded(ini, "Priz", "PrizOrgSep", "");
  s.PrizSep = Decoded(ini, "Priz", "PrizSep", "");
  s.PrizTail = Decoded(ini, "Priz", "PrizTail", "");
  s.PrizBBBHead = Decoded(ini, "Priz", "PrizBBBHead", "");
  s.PrizBBBTail = Decoded(ini, "Priz", "PrizBBBTail", "");
}

void ReadFM35(const TMyIniFile& ini, tDiroSettings& s) {
  // Parts 1 ... 4 read AHead ... DHead and the like. An empty or missing SecHead falls back to the
  // part's OrgSecHead plus a blank, so OrgSecHead X gives "X ".
  for (int part = 1; part <= 4; ++part) {
    const std::string letter = kPartLetter[part];
    s.Head[part] = Decoded(ini, "FM35", letter + "Head", "");
    s.OrgSecHead[part] = Decoded(ini, "FM35", letter + "OrgSecHead", kTempPartName[part]);
    s.SecHead[part] = Decoded(ini, "FM35", letter + "SecHead", "");
    if (s.SecHead[part].empty()) s.SecHead[part] = s.OrgSecHead[part] + " ";
  }
  s.TEMPOrgSep = Decoded(ini, "FM35", "TEMPOrgSep", "=");
  s.TEMPSep = Decoded(ini, "FM35", "TEMPSep", "");
  // An empty TEMPSep falls back to TEMPOrgSep, so both default to "=".
  if (s.TEMPSep.empty()) s.TEMPSep = s.TEMPOrgSep;
  s.CRLF = Decoded(ini, "FM35", "CRLF", "\r\n");
  s.TEMPTail = Decoded(ini, "FM35", "TEMPTail", "\r\nNNNN");
  s.TEMPBBBHead = Decoded(ini, "FM35", "TEMPBBBHead", " ");
  s.TEMPBBBTail = Decoded(ini, "FM35", "TEMPBBBTail", " ");
  s.SLOYBBBHead = Decoded(ini, "FM35", "SLOYBBBHead", "#$20");
  s.SLOYBBBTail = Decoded(ini, "FM35", "SLOYBBBTail", "#$20");
}

void ReadSLOY(const TMyIniFile& ini, TUAMessage& message, tDiroSettings& s) {
  s.SLOYHead = Decoded(ini, "SLOY", "SLOYHead", "");
  s.SLOYOrgSecHead = Decoded(ini, "SLOY", "SLOYOrgSecHead", txt("СЛОЙ"));
  s.SLOYSecHead = Decoded(ini, "SLOY", "SLOYSecHead", "");
  s.SLOYSep = Decoded(ini, "SLOY", "SLOYSep", "");
  s.SLOYOrgSep = Decoded(ini, "SLOY", "SLOYOrgSep", "");
  s.SLOYTail = Decoded(ini, "SLOY", "SLOYTail", "");
  s.SLOYAsIs = ini.ReadBool("SLOY", "SLOYAsIs", false);
  const bool local = ini.ReadBool("SLOY", "SLOYLoc", false);
  s.SLOYYYGG = ini.ReadBool("SLOY", "SLOYYYGG", false);
  s.SLOYYYGG1st = ini.ReadBool("SLOY", "SLOYYYGG1st", false);
  s.SLOYNoIndex = ini.ReadBool("SLOY", "SLOYNoIndex", false);
  // Only the first character is kept, and an empty value stays empty.
  s.YYGGChar = ini.ReadString("SLOY", "YYGGChar", "0").substr(0, 1);
  s.SLOYmph = ini.ReadBool("SLOY", "SLOYmph", false);
  // The remainder keeps the sign, so 27 gives 1 and -14 gives -1. The message gets the bias as a
  // fraction of a day (6 gives 0.25), and SLOYLoc decides whether it is used.
  const int bias = UTCBiasHours(ini.ReadInteger("SLOY", "UTCBias", 0));
  message.SetTimeOffset(bias / 24.0);
  message.SetUseTimeOffset(local);
  s.LayerCaption = txt("СЛОЙ");
  // The caption carries the bias, for example "(3)", only when SLOYYYGG and SLOYLoc are both set.
  if (s.SLOYYYGG && local) s.LayerCaption += "(" + std::to_string(bias) + ")";
}

// --- [BUFR] ---------------------------------------------------------------------

// Template: 309052 or 309057.  The second needs master table version 31 or
// later; a lower one (BUFRCODES.CNF, read before this file) is raised, and
// the log says so.
void ReadTempTemplate(const TMyIniFile& ini, TUAMessage& m) {
  // Compared as text: a value that does not convert must not fall back
  // silently to the other template.
  const std::string value = Trim(ini.ReadString("BUFR", "Template", "309052"));
  // The value is trimmed before it is compared, so " 309057 " is accepted, while anything else,
  // empty included, raises.
  if (value == "309052") {
    m.Bufr.TempTemplate = ttTemp309052;
  } else if (value == "309057") {
    m.Bufr.TempTemplate = ttTemp309057;
  } else {
    throw EAeroError(ini.FileName() + ": [BUFR] Template=" + value +
                     txt(" - допустимы 309052 и 309057"));
  }
  // Only the message's copy of the codes is raised. The log records the old and the new version.
  if (m.Bufr.TempTemplate == ttTemp309057 && m.Codes.MasterTableVersion < kMasterVersionFor309057) {
    WriteLogLine(txt("Версия основной таблицы BUFR ") + std::to_string(m.Codes.MasterTableVersion) +
                 txt(" повышена до ") + std::to_string(kMasterVersionFor309057) +
                 txt(" для шаблона 3 09 057"));
    m.Codes.MasterTableVersion = kMasterVersionFor309057;
  }
}

// --- [FTPTXT], [FTPBIN] ---------------------------------------------------------

uint32_t AbsMs(int value) { return static_cast<uint32_t>(AbsInt(value)); }

}  // namespace

// --- the start-up step and the channels chosen later -----------------------------

std::string DiroPath(const std::string& settingsFolder) {
  return IncludeTrailingDelim(settingsFolder) + "DIRO.CNF";
}

// The vector is a function-local static, built once on the first call, so the returned reference
// stays valid for the whole run.
const std::vector<std::string>& DiroSections() {
  static const std::vector<std::string> sections{
      "SPOOLING", "MAILTXT", "MAILBIN", "Priz",    "FM35",    "SLOY",
      "BUFR",     "FTPTXT",  "FTPBIN",  "SMTPTXT", "SMTPBIN",
  };
  return sections;
}

void ReadDiroSettings(const std::string& settingsFolder, TUAMessage& message, TPrompt& prompt,
                      tDiroSettings& settings, tChannelTasks& tasks, const std::string& spoolBase) {
  const std::string path = DiroPath(settingsFolder);
  // The file is opened before CheckDiroFile, which needs the parsed file for its repeated-section
  // test. Both checks run before the records are reset, so a refused file leaves the caller's
  // records as they were.
  const TMyIniFile diro(path);
  CheckDiroFile(path, diro);
  // Both records start from their defaults, so no key of an earlier read survives into this one.
  settings = tDiroSettings();
  tasks = tChannelTasks();
  ReadBulletinSettings(diro, message, prompt, settings, spoolBase);
  ReadChannelTasks(diro, settings, tasks);
  if (!LoadBUFRSettings(diro, message)) throw EAeroError(path);
}

void SelectChannels(const std::string& settingsFolder, int textChannel, int bufrChannel,
                    TPrompt& prompt, tDiroSettings& settings, tChannelTasks& tasks) {
  // When neither channel is given, nothing is read or checked.
  if (textChannel < 0 && bufrChannel < 0) return;
  const std::string path = DiroPath(settingsFolder);
  const TMyIniFile diro(path);
  CheckDiroFile(path, diro);
  if (textChannel >= 0) settings.TLG = SpoolChannel(textChannel);
  if (bufrChannel >= 0) {
    settings.BUFR = SpoolChannel(bufrChannel);
    // The BUFR folder is checked only if it was not reported missing before. CheckSpoolFolder
    // empties a missing folder, so a second check would overwrite the stored name with "". The
    // text folder is not checked again, because start-up checked it whatever its channel.
    if (settings.BUFR == TSpoolChannel::SpoolFolder && settings.BUFRSaveNotFound.empty())
      settings.BUFRSaveNotFound = CheckSpoolFolder(settings.BUFRSave, prompt);
  }
  ReadMailSettings(diro, settings);
  // Only the tasks are reset. The bulletin settings read at start-up stay, and only the channels
  // and mail fields change.
  tasks = tChannelTasks();
  ReadChannelTasks(diro, settings, tasks);
}

// --- the sections ------------------------------------------------------------------

void ReadBulletinSettings(const TMyIniFile& diro, TUAMessage& message, TPrompt& prompt,
                          tDiroSettings& settings, const std::string& spoolBase) {
  // [SPOOLING] comes first because its channels decide which mail sections are read. The other
  // three sections do not depend on each other.
  ReadSpooling(diro, prompt, settings, spoolBase);
  ReadPriz(diro, settings);
  ReadFM35(diro, settings);
  ReadSLOY(diro, message, settings);
}

void ReadMailSettings(const TMyIniFile& ini, tDiroSettings& s) {
  if (IsMailChannel(s.TLG)) {
    ReadMail(ini, "MAILTXT", TMailKind::Text, s);
    // Subject[1] ... [4] hold the text parts, 5 and 6 SubjSLOY and SubjPriz, and 7 and 8 the two
    // BUFR subjects. A part's default is its name followed by ":{yyyymmdd-hh}".
    for (int part = 1; part <= 4; ++part)
      s.Subject[part] = ini.ReadString("MAILTXT", std::string("Subj") + kPartLetter[part],
                                       std::string(kTempPartName[part]) + ":{yyyymmdd-hh}");
    s.Subject[5] = ini.ReadString("MAILTXT", "SubjSLOY", "SLOY:{yyyymmdd-hh}");
    s.Subject[6] = ini.ReadString("MAILTXT", "SubjPriz", "PRIZ:{yyyymmdd-hh}");
  }
  if (IsMailChannel(s.BUFR)) {
    ReadMail(ini, "MAILBIN", TMailKind::BUFR, s);
    s.Subject[7] = ini.ReadString("MAILBIN", "Subj2AB", "IUK:{yyyymmdd-hh}");
    s.Subject[8] = ini.ReadString("MAILBIN", "Subj2ABCD", "IUS:{yyyymmdd-hh}");
  }
}

void ReadChannelTasks(const TMyIniFile& ini, const tDiroSettings& s, tChannelTasks& tasks) {
  // FTP sections are read only for channels set to FTP. An incomplete one stops the read with the
  // operator's text.
  if (s.TLG == TSpoolChannel::FTP) {
    if (!ReadFTPTask(ini, "FTPTXT", tasks.TextFTP))
      throw EAeroError(txt("Ошибка загрузки FTPTXT!"));
    ReadFtpNaming(ini, "FTPTXT", tasks.TextFTPNaming);
  }
  if (s.BUFR == TSpoolChannel::FTP) {
    if (!ReadFTPTask(ini, "FTPBIN", tasks.BUFRFTP))
      throw EAeroError(txt("Ошибка загрузки FTPBIN!"));
    ReadFtpNaming(ini, "FTPBIN", tasks.BUFRFTPNaming);
  }
  // The addresses are set after ReadSMTPTask, so [MAILTXT]/[MAILBIN] take the place of the task
  // section's values. An empty CCTo or BCCTo leaves the task's field as it was.
  auto smtp = [&](const char* section, TMailKind kind, tSMTPTaskRecord& task) {
    if (!ReadSMTPTask(ini, section, task))
      throw EAeroError(section + txt("-ошибка загрузки настроек!"));
    const std::size_t k = MailIndex(kind);
    task.MailTo = s.MailTo[k];
    ApplyMailFrom(task, s.MailFrom[k]);
    if (!s.CCTo[k].empty()) task.CCTo = s.CCTo[k];
    if (!s.BCCTo[k].empty()) task.BCCTo = s.BCCTo[k];
    task.TextBody = kind == TMailKind::Text;
  };
  if (s.TLG == TSpoolChannel::SMTP) smtp("SMTPTXT", TMailKind::Text, tasks.TextSMTP);
  if (s.BUFR == TSpoolChannel::SMTP) smtp("SMTPBIN", TMailKind::BUFR, tasks.BUFRSMTP);
}

bool ReadFTPTask(const TMyIniFile& settings, std::string_view section, tFTPTaskRecord& task) {
  task.Passive = settings.ReadBool(section, "PASV", false);
  // This is always on and has no key, unlike CHECKSIZE.
  task.CheckRemoteNames = true;
  task.CheckSize = settings.ReadBool(section, "CHECKSIZE", true);
  task.Host = settings.ReadString(section, "URL", "");
  task.RemoteDir = Trim(settings.ReadString(section, "PATH", ""));
  task.User = settings.ReadString(section, "USER", "");
  task.Password = settings.ReadString(section, "PWD", "");
  task.ForceConnect = settings.ReadBool(section, "FORCECONNECT", false);
  task.ForceDisconnect = settings.ReadBool(section, "FORCEDISCONNECT", false);
  // Negative timeouts are taken by their absolute value, so -5000 gives 5000. A missing key gives
  // 0.
  task.ConnectTimeout = AbsMs(settings.ReadInteger(section, "TOUT_CONNECT", 0));
  task.ReceiveTimeout = AbsMs(settings.ReadInteger(section, "TOUT_RECEIVE", 0));
  task.SendTimeout = AbsMs(settings.ReadInteger(section, "TOUT_SEND", 0));
  const long long chunk = AbsInt(settings.ReadInteger(section, "CHUNK", 1024));
  // A CHUNK outside 256 ... 4096, after its absolute value is taken, falls back to 1024 rather
  // than to the nearer bound. So 100 gives 1024 and -2048 gives 2048.
  task.ChunkSize = (chunk < 256 || chunk > 4096) ? 1024 : static_cast<uint16_t>(chunk);
  task.PasswordEncoded = settings.ReadBool(section, "encode", false);
  // The key is read only when the password is marked encoded. Otherwise it is cleared, so no key
  // of an earlier read carries over.
  task.PasswordKey = task.PasswordEncoded ? settings.ReadString(section, "enkey", "") : "";
  // The fields are filled even when the answer is false, and the caller turns false into the
  // error.
  return !task.Host.empty() && !task.User.empty() && !task.Password.empty();
}

void ReadFtpNaming(const TMyIniFile& settings, std::string_view section, tFtpNaming& naming) {
  naming.OldWmoFtp = settings.ReadBool(section, "FTPWMOOLD", true);
  // CCCC0 is cut to at most four characters, and shorter values are kept as they are.
  naming.OriginCCCC = settings.ReadString(section, "CCCC0", "").substr(0, 4);
}

bool ReadSMTPTask(const TMyIniFile& settings, std::string_view section, tSMTPTaskRecord& task) {
  task.Mixed = settings.ReadBool(section, "Mixed", true);
  task.ForceMixed = settings.ReadBool(section, "ForceMixed", true);
  task.StartTLS = settings.ReadBool(section, "TLS", false);
  task.ImplicitSSL = settings.ReadBool(section, "SSL", false);
  task.Raw = settings.ReadBool(section, "Raw", true);
  task.Heartbeat = settings.ReadBool(section, "Beat", true);
  task.ShowStatus = settings.ReadBool(section, "Status", true);
  task.ShowInfo = settings.ReadBool(section, "Info", true);
  task.RaiseOnError = settings.ReadBool(section, "Cancel", true);
  // Charset codes fold into 0 ... 3 and mime into 0 ... 5 by absolute value and remainder, so
  // HeadKod 5 gives 1 and mime -7 gives 1.
  task.HeaderCharset =
      static_cast<TMailCharset>(AbsInt(settings.ReadInteger(section, "HeadKod", 1)) % 4);
  task.TextCharset =
      static_cast<TMailCharset>(AbsInt(settings.ReadInteger(section, "TextKod", 1)) % 4);
  task.Encoding = static_cast<tMailEncoding>(AbsInt(settings.ReadInteger(section, "mime", 0)) % 6);
  // Tick folds into 0 ... 14999. A 0 turns the heartbeat off whatever Beat says, and 1 ... 149 are
  // raised to 150, so 15100 gives 100 and then 150.
  long long tick = AbsInt(settings.ReadInteger(section, "Tick", 1000)) % 15000;
  if (tick == 0) task.Heartbeat = false;
  if (tick > 0 && tick < 150) tick = 150;
  task.HeartbeatMs = static_cast<int32_t>(tick);
  task.Host = settings.ReadString(section, "host", "");
  task.Receipt = settings.ReadBool(section, "receipt", false);
  // ReceiptTo takes the MailFrom the task holds when this runs. ReadChannelTasks calls
  // ApplyMailFrom only after this function returns. NotificationTo follows ReceiptTo.
  task.ReceiptTo = task.Receipt ? task.MailFrom : "";
  task.NotificationTo = task.ReceiptTo;
  task.Login = settings.ReadString(section, "login", "");
  task.Password = settings.ReadString(section, "kenwort", "");
  task.PasswordEncoded = settings.ReadBool(section, "cipher", false);
  task.PasswordKey = task.PasswordEncoded ? settings.ReadString(section, "schlsl", "") : "";
  task.CAFile = Trim(settings.ReadString(section, "CAFile", ""));
  return !task.Host.empty() && !task.Login.empty() && !task.Password.empty();
}

bool LoadBUFRSettings(const TMyIniFile& ini, TUAMessage& m) {
  // The bound 65535 passed here matches the 16-bit fields the values are cast to.
  m.Bufr.Centre = static_cast<uint16_t>(ReadBUFRMagnitude(ini, "Center", 4, 65535));
  m.Bufr.SubCentre = static_cast<uint16_t>(ReadBUFRMagnitude(ini, "SubCenter", 0, 65535));
  m.Bufr.IUKHead =
      DecodeEscapes(ini.ReadString("BUFR", "IUKHead", "IUKD90#$20RUMS#$20{ddhh}00<BBB>"));
  m.Bufr.IUSHead =
      DecodeEscapes(ini.ReadString("BUFR", "IUSHead", "IUSD90#$20RUMS#$20{ddhh}00<BBB>"));
  // CCCC is kept as written, while the headings and BBB strings are decoded.
  m.Bufr.CCCC = ini.ReadString("BUFR", "CCCC", "RUMS");
  m.Bufr.ShortName = ini.ReadBool("BUFR", "ShortName", false);
  m.Bufr.WMOMssgFmt = ini.ReadBool("BUFR", "WMOMssgFmt", true);
  m.Bufr.BUFRBBBHead = DecodeEscapes(ini.ReadString("BUFR", "BUFRBBBHead", "#$20"));
  m.Bufr.BUFRBBBTail = DecodeEscapes(ini.ReadString("BUFR", "BUFRBBBTail", ""));
  // The template is read last. It may raise the master table version the message already holds.
  ReadTempTemplate(ini, m);
  return true;
}

// --- the rules of single values ----------------------------------------------------

std::string SpoolFolderSetting(std::string_view value) {
  // " D:\out " gives "D:\out\", "D:" and "out/" stay as they are, and blanks alone give "".
  std::string folder = Trim(value);
  if (folder.empty()) return folder;
  const char last = folder.back();
  if (last != ':' && last != '\\' && last != '/') folder += '\\';
  return folder;
}

// For example, 7 gives 2 and -3 gives 3.
TSpoolChannel SpoolChannel(int value) { return static_cast<TSpoolChannel>(AbsInt(value) % 5); }

// The C++ remainder keeps the sign of the value, so 25 gives 12 and -30 gives -4.
int UTCBiasHours(int value) { return value % 13; }

std::string CheckSpoolFolder(std::string& folder, TPrompt& prompt) {
  // An empty folder means none is set, and it is not checked. A missing one is swapped out: the
  // caller's folder becomes empty, and its old text is returned as the name that was not found.
  if (folder.empty() || FolderExists(folder)) return {};
  prompt.ShowMessage(DisplayPath(folder) + txt(" папка не найдена!"));
  std::string notFound;
  notFound.swap(folder);
  return notFound;
}
