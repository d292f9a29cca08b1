#include "sources/UAARMMessage.h"

#include <cmath>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "sources/AtmPhysics.h"
#include "sources/AuxUtils.h"
#include "sources/EdtStandardLevels.h"
#include "sources/PEXEdtLib.h"
#include "sources/PEXStgLib.h"

namespace {

constexpr double kRadToDeg = 57.29577951308232;

std::string Two(int n) { return ZeroPad(n % 100, 2); }

std::string YyMm(TDateTime t) {
  const TDateFields f = DecodeDateTime(t);
  return Two(f.Year) + Two(f.Month);
}

std::string YyMmDd(TDateTime t) { return YyMm(t) + Two(DecodeDateTime(t).Day); }

std::string YyMmDdHh(TDateTime t) { return YyMmDd(t) + Two(DecodeDateTime(t).Hour); }

std::string Sub(const std::string& folder, const std::string& name) {
  return IncludeTrailingDelim(folder + name);
}

// The nominal time written in a yymmddhh name; 0 for a name of another
// length.  Letters in the name and impossible dates raise EAeroError.
TDateTime NominalTimeFromName(const std::string& name) {
  if (name.size() != 8) return 0;
  int v[4];
  for (int i = 0; i < 4; ++i) {
    const std::string pair = name.substr(2 * i, 2);
    for (char c : pair)
      if (c < '0' || c > '9') throw EAeroError("'" + pair + txt("' не является целым числом"));
    v[i] = (pair[0] - '0') * 10 + (pair[1] - '0');
  }
  return EncodeDateTime(2000 + v[0], v[1], v[2], v[3], 0);
}

// A launch time further than this from the nominal time of the file name is
// no launch of that ascent: a damaged or foreign .stg.
constexpr double kLaunchTolerance = 1.0;  // day

void CheckLaunchNearNominal(const std::string& stgFile, TDateTime launch, TDateTime nominal) {
  if (std::fabs(launch - nominal) <= kLaunchTolerance) return;
  throw EFileUnreadable(txt("Время выпуска ") + FormatDateTime(launch) + txt(" в файле ") +
                            DisplayPath(stgFile) + txt(" отличается от срока ") +
                            FormatDateTime(nominal) + txt(" больше чем на сутки"),
                        stgFile);
}

std::string DamagedHeader(const std::string& edtFile, int word, const char* meaning, int value) {
  return txt("Файл ") + DisplayPath(edtFile) + txt(" повреждён: слово ") + std::to_string(word) +
         txt(" заголовка (") + txt(meaning) + ") = " + std::to_string(value);
}

// The header words that point at records must point into the series as the
// file holds it (before the standard levels are added): a word out of range
// would silently take every level into part I, or drop every wind.
void CheckEdtHeader(const TPEXEdtData& edt, const std::string& edtFile) {
  const int n = edt.Count();
  const int lastWind = edt.Header[kEdtLastWindWord];
  if (lastWind < 0 || lastWind >= n)
    throw EFileUnreadable(
        DamagedHeader(edtFile, kEdtLastWindWord + 1, "последняя запись с ветром", lastWind) +
            txt(", а записей ") + std::to_string(n),
        edtFile);
  const int partIEnd = edt.Header[kEdtPartIEndWord];
  if (partIEnd == 0) return;
  const char* const meaning = "запись, которой кончаются данные до 100 гПа";
  if (partIEnd < 0 || partIEnd >= n)
    throw EFileUnreadable(DamagedHeader(edtFile, kEdtPartIEndWord + 1, meaning, partIEnd) +
                              txt(", а записей ") + std::to_string(n),
                          edtFile);
  // The record closing the data up to 100 hPa lies at 100 hPa or below it
  // (the pressure rounded to whole hectopascals as the level is written).
  const float p = edt.Get(partIEnd).Pressure;
  if (!(p >= 99.5f))
    throw EFileContent(
        DamagedHeader(edtFile, kEdtPartIEndWord + 1, meaning, partIEnd) +
            txt(": давление этой записи ") +
            (p > kEdtMissing ? FormatReal(0, 1, p) + txt(" гПа") : txt("не указано")),
        edtFile, partIEnd + 1, EFileContent::TUnit::Record);
}

}  // namespace

TuaARMMessage::TuaARMMessage() : TUAMessage(1u << 8) {}

std::string TuaARMMessage::GetFileFilter(TDateTime date) const {
  return txt("Последние выпуски|") + YyMmDd(date - 1) + "*.stg;" + YyMmDd(date) + "*.stg" +
         txt("|Все выпуски|*.stg");
}

std::string TuaARMMessage::GetSourceFileName(TDateTime date) const {
  // The file is named after the nominal hour.  The time handed in may be a
  // launch time read from the .stg (10:42 for the 11:00 ascent), so it is
  // taken to the nearest whole hour first, as every nominal time is.
  const TDateTime nominal = std::floor(date * 24.0 + 1.0 / 3600.0 + 0.5) / 24.0;
  return YyMmDdHh(nominal) + ".stg";
}

void TuaARMMessage::GetInitialFolder(const tSourceFolderSettings& settings, bool& found,
                                     std::string& folder, TDateTime date) const {
  found = false;
  folder.clear();
  ArmDataFolder = IncludeTrailingDelim(settings.Src.value_or("C:\\ARM\\DATA\\"));
  TextFolder = IncludeTrailingDelim(settings.TextPath.value_or(ArmDataFolder));
  UseTxtExt = settings.TxtExt;

  const std::string raw = Sub(ArmDataFolder, "RAW");
  std::string c = Sub(raw, YyMm(date));
  if (FolderExists(c)) {
    folder = c;
  } else {
    c = Sub(raw, YyMm(date - 5));
    folder = FolderExists(c) ? c : raw;
  }
  found = !FindFiles(c, YyMmDd(date) + "*.stg").empty() ||
          !FindFiles(c, YyMmDd(date - 1) + "*.stg").empty();
}

bool TuaARMMessage::AssignSourceFile(const std::string& name, uint8_t& radiosondeType) {
  radiosondeType = 255;
  if (!SameTextCp1251(ExtractFileExt(name), ".stg")) return false;
  StgFile = name;

  Ascent.NominalTime = NominalTimeFromName(NameWithoutExt(name));
  if (Ascent.NominalTime == 0)
    throw EFileUnreadable(name + txt(" не могу определить срок!!!"), name);
  Ascent.LaunchTime = Ascent.NominalTime;

  EdtFile = Sub(Sub(ArmDataFolder, "RESULT"), YyMm(Ascent.NominalTime)) +
            YyMmDdHh(Ascent.NominalTime) + ".EDT";
  if (!FileExists(EdtFile)) throw EFileUnreadable(name + txt(" не могу найти EDT!!!"), EdtFile);
  Ascent.SourceFile = EdtFile;
  Ascent.SourceName = NameWithoutExt(EdtFile);
  UpdateReportTime();

  tStgRecord stg;
  ReadStgFile(StgFile, stg);
  // The text spool names carry the launch time; taking it from the .stg now
  // (and not only when the levels are loaded) keeps those names the same
  // before and after a BUFR product has been made.  A damaged date leaves
  // the nominal time, so the text products can still go out; LoadAscent
  // reports the damage.
  if (const auto launch = TryStgLaunchTime(stg)) {
    CheckLaunchNearNominal(StgFile, *launch, Ascent.NominalTime);
    Ascent.LaunchTime = *launch;
  }
  radiosondeType = StgSondeCode(stg.Kind);
  return true;
}

std::string TuaARMMessage::TextFile(const char* name) const {
  return TextFolder + name + (UseTxtExt ? ".txt" : "");
}

bool TuaARMMessage::GetTempFile(int part, std::string& path) const {
  static const char* const kParts[] = {"ttaa", "ttbb", "ttcc", "ttdd"};
  if (part < 1 || part > 4) {
    path.clear();
    return false;
  }
  path = TextFile(kParts[part - 1]);
  return FileExists(path);
}

bool TuaARMMessage::GetLayerFile(std::string& path) const {
  path = TextFile("sloy");
  return FileExists(path);
}

bool TuaARMMessage::GetSurfaceLayerFile(std::string& path) const {
  path = TextFile("priz");
  return FileExists(path);
}

bool TuaARMMessage::LoadAscent() {
  tStgRecord stg;
  ReadStgFile(StgFile, stg);
  Ascent.CloudGroup = stg.CloudGroup;
  ValidateCloudGroup();
  const TDateTime launch = StgLaunchTime(stg, StgFile);
  CheckLaunchNearNominal(StgFile, launch, Ascent.NominalTime);
  Ascent.LaunchTime = launch;
  if (static_cast<uint32_t>(stg.StationIndex) != Station.StationInd)
    throw EFileUnreadable(txt("Станция?"), StgFile);

  TPEXEdtData edt;
  Profile.LevelCount = 0;
  if (!edt.LoadFromFile(EdtFile)) return false;
  if (edt.Count() == 0)
    throw EFileUnreadable(txt("Файл ") + DisplayPath(EdtFile) +
                              txt(" не содержит данных зондирования: в нем только заголовок"),
                          EdtFile);
  if (edt.Count() > 0) CheckEdtHeader(edt, EdtFile);
  CompleteStandardLevels(edt, Product.PartI);

  int n = edt.Count();
  const int partIEnd = edt.Header[kEdtPartIEndWord];
  if (Product.PartI && partIEnd > 0) n = partIEnd + 1;
  if (n == 0)
    throw EFileUnreadable(
        txt("Файл ") + DisplayPath(EdtFile) + txt(" не содержит данных зондирования"), EdtFile);
  const int lastWind = edt.Header[kEdtLastWindWord];

  for (int i = 0; i < n; ++i) {
    if (Profile.LevelCount >= kMaxLevels)
      throw EFileContent(
          txt("Слишком много уровней в файле ") + DisplayPath(EdtFile) + txt(" (больше 3000)"),
          EdtFile, i + 1, EFileContent::TUnit::Record);
    const tEdtRecord r = edt.Get(i);
    tAscentLevel& l = Profile.Levels[Profile.LevelCount];
    l = tAscentLevel{};
    const auto value = [](float v) { return v > kEdtMissing ? v : static_cast<float>(kMissing); };
    l.Time = r.Time >= 0 ? r.Time : static_cast<float>(kMissing);
    l.Sig = EdtFlagsToSig(r.FlagB);
    l.Pressure = value(r.Pressure);
    l.Height = value(r.Height);
    l.Temp = value(r.Temp);
    l.Humidity = l.DewPoint = static_cast<float>(kMissing);
    if (r.Humidity > kEdtMissing) {
      l.Humidity = r.Humidity;
      if (r.Temp > kEdtMissing) {
        const double dp = DewPointFromHumidity(r.Temp, r.Humidity);
        if (dp > -99) l.DewPoint = static_cast<float>(dp);
      }
    }
    l.WindDir = l.WindSpeed = static_cast<float>(kMissing);
    if (i <= lastWind && r.WindDir > kEdtMissing && r.WindSpeed > kEdtMissing) {
      l.WindDir = r.WindDir;
      l.WindSpeed = r.WindSpeed;
    }
    l.LatShift = l.LonShift = kMissing;
    // East and north are signed distances; only the marker of a damaged
    // value stands for "no position".
    if (r.Time > kEdtMissing && IsPresent(r.East) && IsPresent(r.North)) {
      const double distance = std::sqrt(double(r.East) * r.East + double(r.North) * r.North) / 1000;
      const double azimuth =
          NormalizeAngle(std::atan2(double(r.East), double(r.North)) * kRadToDeg);
      const TGeoPoint p =
          DestinationPoint(Station.StationLat, Station.StationLon, distance, azimuth);
      l.LatShift = p.Lat - Station.StationLat;
      l.LonShift = LongitudeShift(Station.StationLon, p.Lon);
    }
    ++Profile.LevelCount;
  }
  return true;
}
