// The surface-layer table ("ПРИЗЕМНЫЙ СЛОЙ", .GLAYER / .GROUND): its rows are
// merged into the loaded profile by pressure.
#include <cstring>

#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "base/TextUtils.h"
#include "sources/UAZefMessage.h"
#include "sources/ZefReaderSupport.h"
#include "sources/ZefTableRows.h"

namespace {

// Level pressures are singles and row pressures doubles: 911.7 read from a
// row and 911.70001 stored in a level are the same pressure.  Both sides are
// compared as whole tenths of a hectopascal.
long long Tenths(double p) { return RoundInt(p * 10.0); }

// One row of the table, columns shifted by S (pressure of 1000 hPa or more)
// and U (humidity of 100 %).
struct TSurfaceRow {
  explicit TSurfaceRow(std::string_view line) : Line(line) {
    S = line.size() > 30 && line[9] != ' ' ? 1 : 0;
    TempField = Trim(Column(line, 18 + S, 5));
    TempMissing = TempField == "///./";
    const size_t slash = line.find('/');
    WindMissing = slash != std::string_view::npos && slash + 1 >= 11 + S && slash + 1 <= 16 + S;
    HumField = Column(line, 24 + S, 3);
    U = Trim(HumField) == "100" ? 1 : 0;
    DepField = Column(line, 27 + S + U, 4);
  }
  std::string_view Line;
  size_t S, U;
  std::string TempField;
  std::string_view HumField, DepField;
  bool TempMissing, WindMissing;
};

}  // namespace

bool TUAZefMessage::ReadSurfaceLayer(const std::string& path) {
  TTextFile file;
  if (!file.Open(path)) throw EFileUnreadable(txt("!Ошибка ввода ПРИЗЕМНЫЙ!"), path);
  const std::string header = txt("ПРИЗЕМНЫЙ СЛОЙ");
  bool found = false;
  while (!found && !file.Eof()) found = file.ReadTextLine().find(header) != std::string::npos;
  if (!found) throw EFileContent(path + txt(":Ошибка заголовка!"), path, file.LineNumber());

  int j = 0;  // the scan goes upwards only: rows come in order of height
  const tZefTableTexts texts{txt("ПРИЗЕМНЫЙ СЛОЙ - ошибка чтения в строке:\r"),
                             txt("ПРИЗЕМНЫЙ -ошибка:")};
  return ReadZefTableRows(*this, file, texts, [&](const std::string& line, std::string&) {
    if (IsBlankText(line)) return TRowStep::Next;
    const TSurfaceRow row(line);
    if (row.TempMissing && row.WindMissing) return TRowStep::Next;
    const std::string pressureText = Trim(Column(line, 5, 5 + row.S));
    double p = 0;
    if (!ParseReal(pressureText, p)) throw EZefConvertError(pressureText);
    while (j < Profile.LevelCount && IsPresent(Profile.Levels[j].Pressure) &&
           Tenths(p) < Tenths(Profile.Levels[j].Pressure))
      ++j;
    if (j >= Profile.LevelCount) return TRowStep::Stop;  // above the top of the profile
    if (IsPresent(Profile.Levels[j].Pressure) && Tenths(Profile.Levels[j].Pressure) == Tenths(p))
      return TRowStep::Next;

    // The height counts tens of metres above the barometer; leading blanks
    // only.
    const std::string heightText = TrimLeft(Column(line, 1, 3));
    int h10 = 0;
    if (!ParseInteger(heightText, h10)) throw EZefConvertError(std::string(Column(line, 1, 3)));
    const double height =
        static_cast<double>(RoundInt(10.0 * h10 + Station.StationBarometerHeight));
    double speed = kMissing, dir = kMissing;
    if (!row.WindMissing) {
      speed = IntegerField(Column(line, 11 + row.S, 2));
      dir = IntegerField(Column(line, 14 + row.S, 3));
      NormaliseWind(dir, speed);
    }
    const double temp = row.TempMissing ? kMissing : RealField(row.TempField);
    double humidity = kMissing, depression = kMissing;
    if (row.HumField.find('/') == std::string_view::npos &&
        row.DepField.find('/') == std::string_view::npos) {
      humidity = RealField(row.HumField);
      depression = RealField(row.DepField);
    }
    if (Profile.LevelCount >= kMaxLevels) return TRowStep::Stop;

    std::memmove(&Profile.Levels[j + 1], &Profile.Levels[j],
                 sizeof(tAscentLevel) * (Profile.LevelCount - j));
    tAscentLevel& L = Profile.Levels[j];
    L = tAscentLevel{};
    L.Time = static_cast<float>(kMissing);
    L.Height = static_cast<float>(height);
    L.Pressure = static_cast<float>(p);
    L.WindDir = static_cast<float>(dir);
    L.WindSpeed = static_cast<float>(speed);
    L.Temp = static_cast<float>(temp);
    L.Humidity = static_cast<float>(humidity);
    L.DewPoint = DewPointOf(temp, depression);
    L.LatShift = kMissing;
    L.LonShift = kMissing;
    L.Sig = sigFixedHeight;
    ++Profile.LevelCount;
    return TRowStep::Next;
  });
}
