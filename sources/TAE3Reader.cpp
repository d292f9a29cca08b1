// The TAE-3 table of an ascent's significant levels, forms A (systems 0, 7)
// and B (systems 2, 4, 6).  Each data row becomes one level, in file order,
// with significance bits from its marks, the standard pressure levels, the
// fixed heights and, in form A, the special wind points.
#include <algorithm>

#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "base/TextUtils.h"
#include "model/StandardLevels.h"
#include "sources/SpecialPoints.h"
#include "sources/UAZefMessage.h"
#include "sources/ZefReaderSupport.h"
#include "sources/ZefTableRows.h"

namespace {

// The longest rest of a row (the columns after the temperature).
constexpr size_t kMaxRest = 127;
constexpr uint32_t kSurfaceSig = sigSurface | sigSignificantTemp | sigSignificantHumidity |
                                 sigSignificantWind1 | sigSignificantWind2;    // 0x1E1
constexpr uint32_t kWindPointSig = sigSignificantWind1 | sigSignificantWind2;  // 0x180

// Column layout of the two forms.
struct TLayout {
  size_t MarksWidth, HeightFrom, HeightWidth, PressureFrom, PressureWidth, TempFrom, TempWidth,
      RestFrom, StationColumn;
  const char* Heading;
};
constexpr TLayout kFormA{3, 4, 6, 10, 7, 17, 6, 23, 30, "H      P     T"};
constexpr TLayout kFormB{7, 8, 6, 14, 8, 22, 7, 29, 31, "H       P       T"};

// A header line is taken from its first non-blank character.
std::string HeaderLine(TTextFile& file) { return TrimLeft(file.ReadTextLine()); }

bool FindHeaderLine(TTextFile& file, const std::string& text, std::string& line) {
  while (!file.Eof()) {
    line = HeaderLine(file);
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Form B writes "/" for a lost value.
double FormBField(std::string_view field, bool integer) {
  if (field.find('/') != std::string_view::npos) return kMissing;
  return integer ? IntegerField(field) : RealField(field);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Fixed heights: every 500 m below 3000 m, every 1000 m above.
bool IsFixedHeight(double height) {
  const long long h = RoundInt(height);
  return h < 3000 ? h % 500 == 0 : h % 1000 == 0;
}

}  // namespace

bool TUAZefMessage::ReadTAE3(TTAE3Form form, TTextFile& file) {
  const bool formA = form == TTAE3Form::A;
  const TLayout& lay = formA ? kFormA : kFormB;

  TSpecialPoints points;
  if (formA && !ReadSpecialPoints(*this, ChangeFileExt(Ascent.SourceFile, ".SPoints"), points))
    return false;
  const bool usePoints = !points.Speed.empty() && !points.Direction.empty();

  // Header: station line, cloud line, column heading.  Its errors name the
  // table itself (the ascent's .info when the text was handed over).
  const std::string table = file.Path().empty() ? Ascent.SourceFile : DisplayPath(file.Path());
  const auto headerError = [&](const std::string& what) {
    return EFileContent(table + txt(":Ошибка заголовка! ") + what, file.Path(), file.LineNumber());
  };
  std::string headerLine;
  const std::string stationLine = txt("СИНОПТИЧЕСКИЙ ИНДЕКС СТАНЦИИ");
  if (file.Eof()) throw headerError(txt("Файл пуст"));
  if (!FindHeaderLine(file, stationLine, headerLine))
    throw headerError(txt("Нет строки \"") + stationLine + "\"");
  // A station line without its line end may have lost digits of the index.
  const auto requireLineEnd = [&] {
    if (!file.LineEnded())
      throw headerError(txt("Файл оборван в строке ") + std::to_string(file.LineNumber()));
  };
  requireLineEnd();
  const std::string indexText = Trim(Column(headerLine, lay.StationColumn));
  int index = 0;
  if (!ParseInteger(indexText, index))
    RaiseConversionError(
        table + txt(", строка ") + std::to_string(file.LineNumber()) + txt(", индекс станции"),
        indexText);
  if (index < 0 || static_cast<uint32_t>(index) != Station.StationInd)
    throw EFileContent(Ascent.SourceFile + txt(":Не та станция!"), file.Path(), file.LineNumber());
  const std::string cloudLine = file.ReadTextLine();
  requireLineEnd();
  const size_t colon = cloudLine.find(": ");
  const std::string cloud = colon != std::string::npos
                                ? cloudLine.substr(colon + 2)
                                : cloudLine.substr(cloudLine.empty() ? 0 : 1);
  Ascent.CloudGroup = cloud.substr(0, 5);
  ValidateCloudGroup();
  if (!FindHeaderLine(file, lay.Heading, headerLine))
    throw headerError(txt("Нет заголовка столбцов \"") + lay.Heading + "\"");

  int k = 0;              // next standard level
  size_t i1 = 0, i2 = 0;  // positions in the speed and direction points
  bool surfaceFound = false;
  const tZefTableTexts texts{txt("ТАЭ-3 - ошибка чтения в строке:\r"), txt("ТАЭ-3 -ошибка:")};
  // The operator's question quotes the fields as read.
  return ReadZefTableRows(*this, file, texts, [&](const std::string& line, std::string& asRead) {
    // A last row without its line end may be one the sounding software is
    // still writing, or a copy cut short: read as it stands, a height cut
    // to its first digits would be a level that is not in the table.
    if (!file.LineEnded() && !IsBlankText(line)) {
      const std::string_view r = Column(line, lay.RestFrom);
      const bool shifted = r.size() > 3 && (formA ? r[3] == '0' : IsDigit(r[3]));
      const size_t width = lay.RestFrom - 1 + (formA ? 17 : 21) + (shifted ? 1 : 0);
      if (TrimRight(line).size() < width)
        throw EZefInputError(
            txt("Файл ") + table + txt(" оборван: строка ") + std::to_string(file.LineNumber()) +
                txt(" короче строки таблицы (") + std::to_string(TrimRight(line).size()) +
                txt(" знаков из ") + std::to_string(width) + txt(")"),
            file.Path(), file.LineNumber());
    }
    const std::string_view marksField = Column(line, 1, lay.MarksWidth);
    const std::string_view heightField = Column(line, lay.HeightFrom, lay.HeightWidth);
    const std::string_view pressureField = Column(line, lay.PressureFrom, lay.PressureWidth);
    const std::string_view tempField = Column(line, lay.TempFrom, lay.TempWidth);
    const std::string rest = TrimRight(Column(line, lay.RestFrom, kMaxRest));
    asRead = std::string(marksField) + std::string(heightField) + std::string(pressureField) +
             std::string(tempField) + rest;
    // No row of the table is longer; one with more (its wind pushed out of
    // its columns, say) cannot be read as it stands, and taking only its
    // first part would drop values without a word.
    const std::string_view beyond = Column(line, lay.RestFrom + kMaxRest);
    if (!IsBlankText(beyond)) throw EZefConvertError(std::string(beyond.substr(0, 20)));
    const std::string marks = Trim(marksField);
    double height = RealField(heightField);
    if (IsPresent(height)) height *= 1000.0;
    const double pressure = RealField(pressureField);
    const double temp = formA ? RealField(tempField) : FormBField(tempField, false);

    const bool noPressure = IsMissing(pressure) || pressure < 0;
    if (formA) {
      if (noPressure) return TRowStep::Next;
    } else {
      const bool noHeight = IsMissing(height) || height < -500;
      if (rest.empty() ? (noPressure || noHeight) : (noPressure && noHeight)) return TRowStep::Next;
    }
    // A pressure of 0 or below is no height in the atmosphere: the level is
    // kept for the check and left out of the BUFR products, where it would
    // otherwise end "BUFR I" long before 100 hPa.
    if (Product.PartI && (IsMissing(pressure) || (pressure > 0 && pressure < 100)))
      return TRowStep::Stop;
    if (!formA && pressure == 100000 && IsPresent(height) && height > 500) height = 500 - height;

    double humidity = kMissing, dir = kMissing, speed = kMissing, depression = kMissing;
    if (!rest.empty()) {
      if (rest.size() < (formA ? 4u : 5u))
        throw EFileContent(txt("строка ") + std::to_string(file.LineNumber()) +
                               txt(": после температуры только \"") + rest + txt("\""),
                           file.Path(), file.LineNumber());
      if (formA) {
        // A humidity of 100 % takes one more column.
        const size_t b = rest[3] == '0' ? 1 : 0;
        humidity = IntegerField(Column(rest, 1 + b, 3));
        dir = IntegerField(Column(rest, 4 + b, 4));
        speed = IntegerField(Column(rest, 8 + b, 5));
        depression = RealField(Column(rest, 13 + b, 5));
      } else {
        const size_t b = IsDigit(rest[3]) ? 1 : 0;
        humidity = FormBField(Column(rest, 3, 3), true);
        dir = FormBField(Column(rest, 5 + b, 5), true);
        speed = FormBField(Column(rest, 10 + b, 5), true);
        depression = FormBField(Column(rest, 15 + b, 7), false);
        if ((rest.size() > 22 && IsDigit(rest[22])) || (IsPresent(speed) && speed > 300))
          speed = kMissing;
      }
      NormaliseWind(dir, speed);
    }

    tAscentLevel L{};
    L.Time = static_cast<float>(kMissing);
    L.LatShift = kMissing;
    L.LonShift = kMissing;
    uint32_t sig = 0;
    // Surface.
    if (formA) {
      if (!surfaceFound && !points.Direction.empty() &&
          ((IsPresent(height) && RoundInt(height) == RoundInt(points.Direction.front())) ||
           (temp > -99 && humidity > -99))) {
        sig = kSurfaceSig;
        surfaceFound = true;
      }
    } else if (!surfaceFound && !rest.empty() && temp > -99) {
      sig = kSurfaceSig;
      surfaceFound = true;
      if (IsMissing(dir) || IsMissing(speed)) dir = speed = 0;  // calm
    }
    // Marks.
    if (!marks.empty()) {
      if (marks.find('U') != std::string::npos) sig |= sigSignificantHumidity;
      if (marks.find('T') != std::string::npos) sig |= sigSignificantTemp;
      if (marks.find(txt(formA ? "ТР" : "НГ")) != std::string::npos) sig |= sigTropopause;
      if (!formA && marks.find(txt("ИП")) != std::string::npos) sig |= sigStandard;
    }
    if (IsPresent(height) && IsFixedHeight(height)) sig |= sigFixedHeight;
    // Standard levels (form A): the table is in order of falling pressure.
    if (formA) {
      const long long p100 = RoundInt(pressure * 100.0);
      while (k < std::ssize(kStandardLevels) && kStandardLevels[k] * 100LL > p100) ++k;
      if (k < std::ssize(kStandardLevels) && kStandardLevels[k] * 100LL == p100) {
        sig |= sigStandard;
        ++k;
      }
    }
    // Special wind points (form A).
    if (usePoints && IsPresent(height)) {
      const long long h = RoundInt(height);
      while (i2 + 1 < points.Direction.size() && h > RoundInt(points.Direction[i2])) ++i2;
      if (h == RoundInt(points.Direction[i2])) sig |= sigSignificantWind2;
      while (i1 + 1 < points.Speed.size() && h > RoundInt(points.Speed[i1])) ++i1;
      if (h == RoundInt(points.Speed[i1])) sig |= sigSignificantWind1;
    }
    // A row that is nothing else is a special wind point.
    if (sig == 0) sig = kWindPointSig;

    L.Height = static_cast<float>(height);
    L.Pressure = static_cast<float>(pressure);
    L.Temp = static_cast<float>(temp);
    L.Humidity = static_cast<float>(humidity);
    L.WindDir = static_cast<float>(dir);
    L.WindSpeed = static_cast<float>(speed);
    L.DewPoint = DewPointOf(temp, depression);
    L.Sig = sig;
    if (Profile.LevelCount + 1 >= kMaxLevels)
      throw EFileContent(txt("Слишком много уровней...?!"), file.Path(), file.LineNumber());
    Profile.Levels[Profile.LevelCount++] = L;
    return TRowStep::Next;
  });
}
