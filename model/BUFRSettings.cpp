#include "model/BUFRSettings.h"

#include <cstdlib>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/Log.h"
#include "base/MyIniFile.h"
#include "base/TextUtils.h"
#include "model/Placeholders.h"
#include "model/UAMessage.h"

long long ReadBUFRMagnitude(const TMyIniFile& ini, const char* key, int def, long long max) {
  const long long v = std::llabs(static_cast<long long>(ini.ReadInteger("BUFR", key, def)));
  if (v > max)
    throw EAeroError(ini.FileName() + ": [BUFR] " + key + "=" + std::to_string(v) +
                     txt(" - значение вне допустимого диапазона 0..") + std::to_string(max));
  return v;
}

namespace {

// [BUFR] Template: 309052 or 309057.  The second needs master table version
// 31 or later; a lower one (BUFRCODES.CNF, read before this file) is raised,
// and the log says so.
void ReadTempTemplate(const TMyIniFile& ini, TUAMessage& m) {
  // Compared as text: a value that does not convert must not fall back
  // silently to the other template.
  const std::string value = Trim(ini.ReadString("BUFR", "Template", "309052"));
  if (value == "309052") {
    m.TempTemplate = ttTemp309052;
  } else if (value == "309057") {
    m.TempTemplate = ttTemp309057;
  } else {
    throw EAeroError(ini.FileName() + ": [BUFR] Template=" + value +
                     txt(" - допустимы 309052 и 309057"));
  }
  if (m.TempTemplate == ttTemp309057 && m.MasterTableVersion < kMasterVersionFor309057) {
    WriteLogLine(txt("Версия основной таблицы BUFR ") + std::to_string(m.MasterTableVersion) +
                 txt(" повышена до ") + std::to_string(kMasterVersionFor309057) +
                 txt(" для шаблона 3 09 057"));
    m.MasterTableVersion = kMasterVersionFor309057;
  }
}

}  // namespace

bool TUAMessage::LoadBUFRSettings(const TMyIniFile& ini) {
  Centre = static_cast<uint16_t>(ReadBUFRMagnitude(ini, "Center", 4, 65535));
  SubCentre = static_cast<uint16_t>(ReadBUFRMagnitude(ini, "SubCenter", 0, 65535));
  IUKHead = DecodeEscapes(ini.ReadString("BUFR", "IUKHead", "IUKD90#$20RUMS#$20{ddhh}00<BBB>"));
  IUSHead = DecodeEscapes(ini.ReadString("BUFR", "IUSHead", "IUSD90#$20RUMS#$20{ddhh}00<BBB>"));
  CCCC = ini.ReadString("BUFR", "CCCC", "RUMS");
  ShortName = ini.ReadBool("BUFR", "ShortName", false);
  WMOMssgFmt = ini.ReadBool("BUFR", "WMOMssgFmt", true);
  BUFRBBBHead = DecodeEscapes(ini.ReadString("BUFR", "BUFRBBBHead", "#$20"));
  BUFRBBBTail = DecodeEscapes(ini.ReadString("BUFR", "BUFRBBBTail", ""));
  ReadTempTemplate(ini, *this);
  return true;
}
