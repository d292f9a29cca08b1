// The raw series of an ascent (.RAWDATA for systems 0 and 7, .RAW for 2, 4
// and 6): the sounding software's time series with the radar's slant range,
// elevation and azimuth.  Each level of the loaded profile takes the flight
// time and the balloon position of the record measured at it; the .SP file
// of systems 1 to 6 marks the records at which the wind is significant.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "base/TextUtils.h"
#include "sources/AuxUtils.h"
#include "sources/UAZefMessage.h"
#include "sources/ZefReaderSupport.h"
#include "sources/ZefTableRows.h"

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr size_t kQuestionContext = 128;

struct TRawRecord {
  double Time, Height, SlantRange, Elevation, Azimuth, Temp, Humidity;
  int Link = -1;  // the level whose height the record has, -1: none
};

// A field of a record: trimmed; anything that is not a number is missing.
double RawField(std::string_view field) {
  double v = 0;
  const std::string t = Trim(field);
  return !t.empty() && ParseReal(t, v) ? v : kMissing;
}

// The free-format number that opens a record line: the text up to the next
// blank.  Its end is where the fixed fields start.
bool LeadingNumber(std::string_view line, double& value, size_t& end) {
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  end = line.find_first_of(" \t", start);
  if (end == std::string_view::npos) end = line.size();
  return ParseReal(line.substr(start, end - start), value);
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Heights are compared to the metre (systems 0, 7) or to ten metres.
double HeightFactor(int systemCode) { return systemCode == 0 || systemCode == 7 ? 1.0 : 0.1; }

}  // namespace

bool TUAZefMessage::ReadRawData(const std::string& path) {
  const std::string ioError = txt("!Ошибка ввода RAW(DATA)!");
  const double f = HeightFactor(Station.SystemCode);
  TTextFile file;
  if (!file.Open(path)) throw EFileUnreadable(ioError, path);

  // Header: up to the line with the column captions.
  const std::string timeCaption = txt("ВРЕМ");
  bool found = false;
  while (!found && !file.Eof()) {
    const std::string line = file.ReadTextLine();
    found = line.find('U') != std::string::npos || line.find(timeCaption) != std::string::npos;
  }
  if (!found) return false;

  // Records.  The counter is not limited: a long flight at a high sampling
  // rate gives more records than a 16-bit counter holds.
  std::vector<TRawRecord> records;
  records.reserve(1000);
  const tZefTableTexts texts{txt("RAW(DATA) - ошибка чтения:\r"), txt("RAW(DATA) -ошибка:"),
                             kQuestionContext};
  const bool read =
      ReadZefTableRows(*this, file, texts, [&](const std::string& line, std::string&) {
        if (IsBlankLine(line)) return TRowStep::Next;  // line ends before a time are skipped
        TRawRecord r;
        size_t at = 0;
        // The time is read as the sounding software's free-format number:
        // text that is not one is an input error.
        if (!LeadingNumber(line, r.Time, at))
          throw EZefInputError(ioError, file.Path(), file.LineNumber());
        // The fields read a non-number as missing: no row is put to the
        // operator.
        const std::string_view rest = std::string_view(line).substr(at);
        r.Height = RawField(Column(rest, 1, 6));
        r.SlantRange = RawField(Column(rest, 7, 7));
        r.Elevation = RawField(Column(rest, 14, 7));
        r.Azimuth = RawField(Column(rest, 21, 7));
        r.Temp = RawField(Column(rest, 28, 6));
        r.Humidity = RawField(Column(rest, 34));
        records.push_back(r);
        return TRowStep::Next;
      });
  if (!read) return false;

  // Attach, from the top down: the records whose height agrees with a level,
  // found by height class and searched downwards from the record that
  // matched the level above, so that a long raw series costs no more than
  // the records actually compared.
  std::vector<std::pair<long long, int>> byHeight;  // (height class, record), sorted
  byHeight.reserve(records.size());
  for (size_t j = 0; j < records.size(); ++j)
    if (IsPresent(records[j].Height) && IsPresent(records[j].Time))
      byHeight.emplace_back(RoundInt(records[j].Height * f), static_cast<int>(j));
  std::sort(byHeight.begin(), byHeight.end());

  int s = static_cast<int>(records.size());
  for (int l = Profile.LevelCount - 1; l >= 1; --l) {
    tAscentLevel& L = Profile.Levels[l];
    if (IsMissing(L.Height)) continue;
    const long long cls = RoundInt(static_cast<double>(L.Height) * f);
    // Records of this height class below s, nearest first.
    auto first = std::lower_bound(byHeight.begin(), byHeight.end(), std::make_pair(cls, 0));
    auto it = std::lower_bound(first, byHeight.end(), std::make_pair(cls, s));
    const TRawRecord* match = nullptr;
    while (it != first) {
      --it;
      TRawRecord& r = records[static_cast<size_t>(it->second)];
      r.Link = l;
      // A record without a temperature never matches.
      if (IsPresent(L.Temp) && IsPresent(r.Temp) &&
          RoundInt(static_cast<double>(L.Temp) * 10.0) == RoundInt(r.Temp * 10.0) &&
          (IsMissing(L.Humidity) || IsMissing(r.Humidity) ||
           std::fabs(static_cast<double>(L.Humidity) - r.Humidity) <= 1.0)) {
        match = &r;
        s = it->second;
        break;
      }
    }
    if (!match) continue;
    L.Time = static_cast<float>(match->Time);
    if (IsPresent(match->SlantRange) && IsPresent(match->Azimuth) && IsPresent(match->Elevation)) {
      const double distance = match->SlantRange / 1000.0 * std::cos(match->Elevation * kDegToRad);
      const TGeoPoint p =
          DestinationPoint(Station.StationLat, Station.StationLon, distance, match->Azimuth);
      L.LatShift = p.Lat - Station.StationLat;
      L.LonShift = LongitudeShift(Station.StationLon, p.Lon);
    }
    // System 0 writes no dew point for a saturated level.
    if (Station.SystemCode == 0 && IsMissing(L.DewPoint) && match->Temp > -40 &&
        match->Humidity > 99.999)
      L.DewPoint = L.Temp;
  }

  // Special wind points of systems 1 to 6, by flight time.
  if (Station.SystemCode < 1 || Station.SystemCode > 6) return true;
  const std::string spPath = ChangeFileExt(path, ".SP");
  if (!FileExists(spPath)) {
    enum : int { kGoOn = 1 };
    return AskOperator(*this,
                       txt("Нет файла особых точек SP!\rОсобые точки ветра могут быть учтены не "
                           "полностью"),
                       {txt("Продолжить"), txt("Отменить формирование BUFR")}, mcConfirmation, 2,
                       0) == kGoOn;
  }
  TTextFile sp;
  if (!sp.Open(spPath)) throw EFileUnreadable(ioError, spPath);
  std::vector<std::pair<long long, int>> byTime;  // (whole seconds, record), sorted
  byTime.reserve(records.size());
  for (size_t j = 0; j < records.size(); ++j)
    if (records[j].Link >= 0) byTime.emplace_back(RoundInt(records[j].Time), static_cast<int>(j));
  std::sort(byTime.begin(), byTime.end());
  while (!sp.Eof()) {
    const std::string line = sp.ReadTextLine();
    if (IsBlankLine(line)) continue;
    double t = 0;
    size_t at = 0;
    if (!LeadingNumber(line, t, at)) throw EFileContent(ioError, spPath, sp.LineNumber());
    const std::string_view text = std::string_view(line).substr(at);
    if (!(t > 0) || text.find_first_of("DV") == std::string_view::npos) continue;
    const long long whole = RoundInt(t);
    for (auto it = std::lower_bound(byTime.begin(), byTime.end(), std::make_pair(whole, 0));
         it != byTime.end() && it->first == whole; ++it)
      Profile.Levels[records[static_cast<size_t>(it->second)].Link].Sig |=
          sigSignificantWind1 | sigSignificantWind2;
  }
  return true;
}
