#include "bulletins/DiroSettings.h"

#include <cstdlib>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/MyIniFile.h"
#include "base/Prompt.h"
#include "base/TextUtils.h"
#include "model/Placeholders.h"
#include "model/UAMessage.h"

namespace {

const char* const kPartLetter[] = {"", "A", "B", "C", "D"};
const char* const kPartName[] = {"", "TTAA", "TTBB", "TTCC", "TTDD"};

// A text value with the "#$hh" escapes decoded.
std::string Decoded(const TMyIniFile& ini, std::string_view section, std::string_view key,
                    std::string_view def) {
  return DecodeEscapes(ini.ReadString(section, key, def));
}

void ReadMail(const TMyIniFile& ini, const char* section, int kind, tDiroSettings& s) {
  s.MailFrom[kind] = ini.ReadString(section, "MailFrom", "");
  s.MailTo[kind] = ini.ReadString(section, "MailTo", "");
  // No built-in copy address: it would send every station's mail to a third
  // party.
  s.CCTo[kind] = ini.ReadString(section, "CCTo", "");
  s.BCCTo[kind] = ini.ReadString(section, "BCCTo", "");
}

void ReadSpooling(const TMyIniFile& ini, TPrompt& prompt, tDiroSettings& s) {
  s.TLG = SpoolChannel(ini.ReadInteger("SPOOLING", "TLG", 1));
  s.TLGSave = SpoolFolderSetting(ini.ReadString("SPOOLING", "TLGSave", ""));
  s.BUFR = SpoolChannel(ini.ReadInteger("SPOOLING", "BUFR", 1));
  s.BUFRSave = SpoolFolderSetting(ini.ReadString("SPOOLING", "BUFRSave", ""));
  CheckSpoolFolder(s.TLGSave, prompt);
  if (s.BUFR == scSpoolFolder) CheckSpoolFolder(s.BUFRSave, prompt);
  ReadMailSettings(ini, s);
}

void ReadPriz(const TMyIniFile& ini, tDiroSettings& s) {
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
  for (int part = 1; part <= 4; ++part) {
    const std::string letter = kPartLetter[part];
    s.Head[part] = Decoded(ini, "FM35", letter + "Head", "");
    s.OrgSecHead[part] = Decoded(ini, "FM35", letter + "OrgSecHead", kPartName[part]);
    s.SecHead[part] = Decoded(ini, "FM35", letter + "SecHead", "");
    if (s.SecHead[part].empty()) s.SecHead[part] = s.OrgSecHead[part] + " ";
  }
  s.TEMPOrgSep = Decoded(ini, "FM35", "TEMPOrgSep", "=");
  s.TEMPSep = Decoded(ini, "FM35", "TEMPSep", "");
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
  s.YYGGChar = ini.ReadString("SLOY", "YYGGChar", "0").substr(0, 1);
  s.SLOYmph = ini.ReadBool("SLOY", "SLOYmph", false);
  const int bias = UTCBiasHours(ini.ReadInteger("SLOY", "UTCBias", 0));
  message.SetTimeOffset(bias / 24.0);
  message.SetUseTimeOffset(local);
  s.LayerCaption = txt("СЛОЙ");
  if (s.SLOYYYGG && local) s.LayerCaption += "(" + std::to_string(bias) + ")";
}

}  // namespace

void CheckSpoolFolder(std::string& folder, TPrompt& prompt) {
  if (folder.empty() || FolderExists(folder)) return;
  prompt.ShowMessage(DisplayPath(folder) + txt(" папка не найдена!"));
  folder.clear();
}

void ReadMailSettings(const TMyIniFile& ini, tDiroSettings& s) {
  if (s.TLG == scSystemMail || s.TLG == scSMTP) {
    ReadMail(ini, "MAILTXT", mkText, s);
    for (int part = 1; part <= 4; ++part)
      s.Subject[part] = ini.ReadString("MAILTXT", std::string("Subj") + kPartLetter[part],
                                       std::string(kPartName[part]) + ":{yyyymmdd-hh}");
    s.Subject[5] = ini.ReadString("MAILTXT", "SubjSLOY", "SLOY:{yyyymmdd-hh}");
    s.Subject[6] = ini.ReadString("MAILTXT", "SubjPriz", "PRIZ:{yyyymmdd-hh}");
  }
  if (s.BUFR == scSystemMail || s.BUFR == scSMTP) {
    ReadMail(ini, "MAILBIN", mkBUFR, s);
    s.Subject[7] = ini.ReadString("MAILBIN", "Subj2AB", "IUK:{yyyymmdd-hh}");
    s.Subject[8] = ini.ReadString("MAILBIN", "Subj2ABCD", "IUS:{yyyymmdd-hh}");
  }
}

tDiroSettings::tDiroSettings() {
  for (int part = 1; part <= 4; ++part) {
    OrgSecHead[part] = kPartName[part];
    SecHead[part] = OrgSecHead[part] + " ";
    Subject[part] = OrgSecHead[part] + ":{yyyymmdd-hh}";
  }
  SLOYOrgSecHead = txt("СЛОЙ");
  LayerCaption = SLOYOrgSecHead;
  Subject[5] = "SLOY:{yyyymmdd-hh}";
  Subject[6] = "PRIZ:{yyyymmdd-hh}";
  Subject[7] = "IUK:{yyyymmdd-hh}";
  Subject[8] = "IUS:{yyyymmdd-hh}";
}

std::string SpoolFolderSetting(std::string_view value) {
  std::string folder = Trim(value);
  if (folder.empty()) return folder;
  const char last = folder.back();
  if (last != ':' && last != '\\' && last != '/') folder += '\\';
  return folder;
}

int SpoolChannel(int value) {
  return static_cast<int>(std::abs(static_cast<long long>(value)) % 5);
}

int UTCBiasHours(int value) { return value % 13; }

void ReadBulletinSettings(const TMyIniFile& diro, TUAMessage& message, TPrompt& prompt,
                          tDiroSettings& settings) {
  ReadSpooling(diro, prompt, settings);
  ReadPriz(diro, settings);
  ReadFM35(diro, settings);
  ReadSLOY(diro, message, settings);
}
