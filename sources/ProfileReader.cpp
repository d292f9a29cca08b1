// The profile file of systems 1, 3 and 5 (.prof.1 or .prof): a ten-line
// header and one row per level with the flight time, the radar's slant
// range, elevation and azimuth and the measured values, in columns that move
// right as the time field widens, as the wind speed reaches 100 m/s and as
// the humidity reaches 100 %.
#include <cmath>
#include <string>

#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "base/TextUtils.h"
#include "model/StandardLevels.h"
#include "sources/AuxUtils.h"
#include "sources/UAZefMessage.h"
#include "sources/ZefReaderSupport.h"
#include "sources/ZefTableRows.h"

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr int kHeaderLines = 10;

// The text after the first ": " of a header line; without one, the line
// from its second character (as the TAE-3 cloud line is read).
std::string AfterColon(const std::string& line) {
  const size_t colon = line.find(": ");
  if (colon != std::string::npos) return line.substr(colon + 2);
  return line.size() > 1 ? line.substr(1) : std::string();
}

// A real field; "/" anywhere in it, or nothing but blanks, is missing.
double ProfReal(std::string_view field) {
  if (field.find('/') != std::string_view::npos) return kMissing;
  return RealField(field);
}

// The slant range and the height: integers with leading blanks only.
double ProfInteger(std::string_view field) {
  if (field.find('/') != std::string_view::npos) return kMissing;
  int v = 0;
  if (!ParseInteger(TrimLeft(field), v)) throw EZefConvertError(std::string(field));
  return v;
}

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// A significance mark: set by the mark or its "I" form, cleared by its
// lower-case "R" form unless the "I" form is there.
bool Marked(const std::string& marks, const char* mark, const char* strong, const char* cleared) {
  return Has(marks, strong) || (Has(marks, mark) && !Has(marks, cleared));
}

uint32_t MarkBits(std::string marks) {
  uint32_t sig = 0;
  if (Marked(marks, "U", "UI", "uR")) sig |= sigSignificantHumidity;
  if (Marked(marks, "D", "DI", "dR")) sig |= sigSignificantWind1;
  if (Marked(marks, "V", "VI", "vR")) sig |= sigSignificantWind2;
  if (Has(marks, "M")) sig |= sigMaxWind;
  // The "T" of a tropopause mark is no significant temperature.
  if (const size_t tr = marks.find("TR"); tr != std::string::npos) {
    sig |= sigTropopause;
    marks.erase(tr, 2);
  }
  if (Marked(marks, "T", "TI", "tR")) sig |= sigSignificantTemp;
  return sig;
}

}  // namespace

bool TUAZefMessage::ReadProfile(TTextFile& file) {
  // Header.
  if (file.Eof()) throw EFileUnreadable(DisplayPath(file.Path()) + txt(": файл пуст"), file.Path());
  std::string header[kHeaderLines];
  for (std::string& line : header) {
    if (file.Eof())
      throw EFileContent(txt("Файл ") + DisplayPath(file.Path()) +
                             txt(" оборван: заголовок короче ") + std::to_string(kHeaderLines) +
                             txt(" строк"),
                         file.Path(), file.LineNumber());
    line = file.ReadTextLine();
  }
  if (!file.LineEnded())
    throw EFileContent(txt("Файл ") + DisplayPath(file.Path()) + txt(" оборван: строка ") +
                           std::to_string(kHeaderLines) + txt(" заголовка не дописана"),
                       file.Path(), file.LineNumber());
  const std::string indexText = Trim(AfterColon(header[0]));
  int index = 0;
  if (!ParseInteger(indexText, index))
    RaiseConversionError(DisplayPath(file.Path()) + txt(", строка 1, индекс станции"), indexText);
  if (index < 0 || static_cast<uint32_t>(index) != Station.StationInd)
    throw EFileContent(txt("Станция?"), file.Path(), 1);
  Ascent.CloudGroup = AfterColon(header[4]).substr(0, 5);
  ValidateCloudGroup();
  if (!Has(header[kHeaderLines - 1], "SP")) return false;

  Profile.LevelCount = 0;
  int k = 0;     // next standard level
  size_t w = 0;  // width of the time field beyond four characters
  bool detectWidth = true;
  const tZefTableTexts texts{txt("PROF - ошибка чтения:\r"), txt("PROF -ошибка:")};
  return ReadZefTableRows(*this, file, texts, [&](const std::string& line, std::string&) {
    // The time field widens as the flight goes on: 9.5, 10.0, 100.0.  A
    // row whose point is in none of the three places ends the detection.
    if (detectWidth) {
      if (line.size() > 2 && line[2] == '.') w = 0;
      else if (line.size() > 3 && line[3] == '.') w = 1;
      else if (line.size() > 4 && line[4] == '.') w = 2;
      else detectWidth = false;
    }
    auto requireLength = [&](size_t n) {
      if (line.size() < n)
        throw EFileContent(DisplayPath(file.Path()) + txt(": строка ") +
                               std::to_string(file.LineNumber()) + txt(" короче ") +
                               std::to_string(n) + txt(" символов"),
                           file.Path(), file.LineNumber());
    };
    requireLength(63 + w);

    tAscentLevel L{};
    const double time = ProfReal(Column(line, 1, 4 + w));
    const double slant = ProfInteger(Column(line, 5 + w, 7));
    const double height = ProfInteger(Column(line, 12 + w, 6));
    const double pressure = ProfReal(Column(line, 18 + w, 8));
    // A pressure of 0 or below does not end part I: that level is left out
    // of the BUFR products, not everything above it.
    if (Product.PartI && IsPresent(pressure) && pressure > 0 && pressure < 100)
      return TRowStep::Stop;
    const double elevation = ProfReal(Column(line, 26 + w, 7));
    const double azimuth = ProfReal(Column(line, 33 + w, 7));
    double dir = ProfReal(Column(line, 40 + w, 7));
    double speed = ProfReal(Column(line, 47 + w, 6));
    // A speed of 100 m/s or more takes one more column.
    size_t b = 0;
    if (IsPresent(dir) && IsPresent(speed) && dir >= 0 && speed >= 0) {
      if (speed >= 100) b = 1;
      else if (RoundInt(speed * 10.0) == 0) dir = 0;  // calm
      else if (RoundInt(dir) == 0) dir = 360;
    } else {
      dir = speed = kMissing;
    }
    requireLength(63 + w + b);
    const double temp = ProfReal(Column(line, 53 + w + b, 7));
    // A humidity of 100 % takes one more column.
    const size_t h = line[62 + w + b] == '0' ? 1 : 0;
    // A last row without its line end may be cut short (a file still being
    // written): it must hold all its numbers, and marks after them may have
    // lost letters ("T" of "TR"), so such a row must have none.
    if (!file.LineEnded()) {
      requireLength(68 + w + b + h);
      if (!IsBlankText(Column(line, 69 + w + b + h)))
        throw EFileContent(DisplayPath(file.Path()) + txt(": строка ") +
                               std::to_string(file.LineNumber()) +
                               txt(" с отметками не дописана (нет конца строки)"),
                           file.Path(), file.LineNumber());
    }
    const double humidity = ProfReal(Column(line, 60 + w + b + h, 3));
    double depression = ProfReal(Column(line, 63 + w + b + h, 6));
    if (IsPresent(depression) && depression < 0.1 && !(humidity >= 90) && !(temp >= -40))
      depression = kMissing;

    L.Time = static_cast<float>(time);
    L.Height = static_cast<float>(height);
    L.Pressure = static_cast<float>(pressure);
    L.WindDir = static_cast<float>(dir);
    L.WindSpeed = static_cast<float>(speed);
    L.Temp = static_cast<float>(temp);
    L.Humidity = static_cast<float>(humidity);
    L.DewPoint = DewPointOf(temp, depression);
    if (IsPresent(slant) && IsPresent(elevation) && IsPresent(azimuth)) {
      const double distance = slant / 1000.0 * std::cos(elevation * kDegToRad);
      const TGeoPoint p =
          DestinationPoint(Station.StationLat, Station.StationLon, distance, azimuth);
      L.LatShift = p.Lat - Station.StationLat;
      L.LonShift = LongitudeShift(Station.StationLon, p.Lon);
    } else {
      L.LatShift = kMissing;
      L.LonShift = kMissing;
    }
    L.Sig = time == 0 ? uint32_t{sigSurface} : 0u;
    const size_t marksFrom = 69 + w + b + h;
    if (line.size() >= marksFrom) L.Sig |= MarkBits(line.substr(marksFrom - 1));
    if (IsPresent(pressure)) {
      const long long p100 = RoundInt(pressure * 100.0);
      while (k < std::ssize(kStandardLevels) && kStandardLevels[k] * 100LL > p100) ++k;
      if (k < std::ssize(kStandardLevels) && kStandardLevels[k] * 100LL == p100) {
        L.Sig |= sigStandard;
        ++k;
      }
    }
    Profile.Levels[Profile.LevelCount++] = L;
    if (Profile.LevelCount < kMaxLevels) return TRowStep::Next;
    if (Prompt) Prompt->ShowMessage(txt("Слишком много уровней...\rвыпуск будет обрезан!"));
    return TRowStep::Stop;
  });
}
