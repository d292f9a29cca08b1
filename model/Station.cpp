#include "model/Station.h"

#include <algorithm>
#include <cstdlib>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/MyIniFile.h"
#include "base/TextUtils.h"
#include "model/UAMessage.h"

namespace {

const char* const kStationFile = "STATION.CNF";

std::string StationPath(const std::string& folder) {
  return IncludeTrailingDelim(folder) + kStationFile;
}

// |value| mod 255 without overflow for the most negative integer.
int SystemCodeOf(long long value) { return static_cast<int>(std::llabs(value) % 255); }

// CorrAz and CorrEl: read only for the radar systems 3 to 7 and only when
// present; a negative angle is taken as the same direction plus 360 degrees.
bool ReadCorrection(const TMyIniFile& ini, uint8_t systemCode, const char* key, double& stored) {
  stored = kMissing;
  if (systemCode < 3 || systemCode > 7 || !ini.ValueExists("NIMB", key)) return true;
  double value = ini.ReadFloat("NIMB", key, 0);
  if (value < 0) value += 360;
  if (value < -1000 || value > 360) return false;
  stored = value;
  return true;
}

// A number of [Station] that the BUFR products carry.  Answers what is
// wrong with it, naming the file, the key and the value ("" when it is
// good); the value read is stored either way, 0 when there is none, so that
// the text products, which do not use it, go on as before.
std::string ReadStationNumber(const TMyIniFile& ini, const std::string& path, const char* key,
                              double low, double high, double& stored) {
  stored = 0;
  const std::string where = DisplayPath(path) + ": [Station] " + key;
  if (!ini.ValueExists("Station", key)) return where + txt(" не указан");
  const std::string text = ini.ReadString("Station", key, "");
  const std::string value = Trim(text);
  const std::string quoted = where + "=" + text + " - ";
  if (value.empty()) return where + txt(" не указан");
  double v = 0;
  if (!ParseReal(value, v)) {
    std::string pointed = value;
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    if (pointed != value && ParseReal(pointed, v))
      return quoted + txt("дробную часть отделяют точкой, а не запятой");
    return quoted + txt("не число");
  }
  if (!(v >= low && v <= high))
    return quoted + txt("вне пределов от ") + FormatReal(0, 0, low) + txt(" до ") +
           FormatReal(0, 0, high);
  stored = v;
  return {};
}

}  // namespace

std::string BadSystemCodeMessage() {
  return txt("Проверьте настройки в файле STATION.CNF\rСистема зондирования указана неверно!");
}

// The whole path: a station may keep several settings folders, and the
// operator has to know which file to mend.
std::string BadStationIndexMessage(const std::string& stationFile) {
  return txt("Проверьте настройки в файле ") + DisplayPath(stationFile) +
         txt("\rИндекс станции StationInd в разделе [Station] не указан или указан неверно!");
}

int ReadStationSystemCode(const std::string& settingsFolder) {
  const std::string path = StationPath(settingsFolder);
  if (!FileExists(path)) throw EFileUnreadable(txt("Не найден ") + DisplayPath(path), path);
  const TMyIniFile ini(path);
  if (!ini.ValueExists("NIMB", "NIMB"))
    throw ESettingValue(BadSystemCodeMessage(), path, "NIMB", "NIMB");
  const int code = SystemCodeOf(ini.ReadInteger("NIMB", "NIMB", 0));
  if (code > 10) throw ESettingValue(BadSystemCodeMessage(), path, "NIMB", "NIMB");
  return code;
}

bool TUAMessage::LoadStation(const std::string& folder, int code) {
  if (!FolderExists(folder) || !FileExists(StationPath(folder))) return false;
  const TMyIniFile ini(StationPath(folder));

  // The position and the heights go into the BUFR products only: a bad one
  // stops those, naming it, when they are made; the text products go on.
  const std::string path = StationPath(folder);
  const struct {
    const char* Key;
    double Low, High;
    double& Stored;
  } numbers[] = {
      {"StationLat", -90, 90, Station.StationLat},
      {"StationLon", -180, 180, Station.StationLon},
      {"StationBarometerHeight", -500, 9000, Station.StationBarometerHeight},
      {"StationGroundHeight", -500, 9000, Station.StationGroundHeight},
      {"StationRSReleaseHeight", -500, 9000, Station.StationRSReleaseHeight},
  };
  Station.StationNumbersError.clear();
  for (const auto& n : numbers) {
    const std::string fault = ReadStationNumber(ini, path, n.Key, n.Low, n.High, n.Stored);
    if (Station.StationNumbersError.empty()) Station.StationNumbersError = fault;
  }

  const int system = SystemCodeOf(code);
  if (system > 15 || !Supports(system))
    throw ESettingValue(BadSystemCodeMessage(), path, "NIMB", "NIMB");
  Station.SystemCode = static_cast<uint8_t>(system);

  // A WMO index is up to five decimal digits and never 00000; a missing or
  // unreadable one would put station 00000 into every product, so the start
  // stops and says where to look.
  const std::string indexText = ini.ReadString("Station", "StationInd", "");
  int index = 0;
  if (indexText.empty() || indexText.size() > 5 ||
      indexText.find_first_not_of("0123456789") != std::string::npos ||
      !ParseInteger(indexText, index) || index == 0)
    throw ESettingValue(BadStationIndexMessage(path), path, "Station", "StationInd");
  Station.StationInd = static_cast<uint32_t>(index);
  // Five digits always: stations of blocks 01 to 09 keep their leading zero
  // in file names, headings and the layer line.
  Station.StationIndText = ZeroPad(index, 5);
  // A bad identifier stops only the BUFR products, which carry it, not the
  // start: it is checked when they are made.
  Station.WigosIdText = ini.ReadString("Station", "WIGOS", "");

  Station.SingleSystem = ini.ReadBool("NIMB", "single", true);
  if (Station.SingleSystem) {
    Meta.NIMBnum = 1;
  } else {
    const int n = ini.ReadInteger("NIMB", "NIMBnum", -1);
    if (n < 1 || n > 5) return false;
    Meta.NIMBnum = static_cast<uint8_t>(n);
  }

  Meta.GroundHeight = Station.StationBarometerHeight;

  if (!ini.ValueExists("NIMB", "AntennaHeightAbove")) return false;
  const double antenna = ini.ReadFloat("NIMB", "AntennaHeightAbove", kMissing);
  if (antenna < -1000 || antenna > 1000) return false;
  Meta.AntennaHeight = antenna;

  if (!ReadCorrection(ini, Station.SystemCode, "CorrAz", Meta.AzimuthCorrection)) return false;
  if (!ReadCorrection(ini, Station.SystemCode, "CorrEl", Meta.ElevationCorrection)) return false;

  const int radome = ini.ReadInteger("NIMB", "Radome", -1);
  if (radome != 0 && radome != 1) return false;
  Meta.Radome = static_cast<uint8_t>(radome);

  std::string software = ini.ReadString("NIMB", "SoftVer", "?");
  if (software == "?") software = "UNKNWN";
  Meta.SoftwareId = software.substr(0, kSoftwareIdLength);
  return true;
}
