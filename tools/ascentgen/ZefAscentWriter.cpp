/*
 * Writes every file of a Zef-family ascent (systems 0 to 7) from one BuildAscentProfile profile
 * and returns what a reader should find in them. WriteZefAscent rounds the profile and pins
 * standard pressures and fixed heights to samples. It then chooses a row plan and gives each table
 * row its signature bits. Next it writes the coded text, the layer line, and either the TAE-3
 * table with its raw series and wind-point lists or the full profile file, plus the surface layer.
 * The profile vector is changed in place, the plan stays in sample order, and the raw-series keys
 * must exist before the surface-layer levels are built.
 */
#include "tools/ascentgen/ZefAscentWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "model/StandardLevels.h"
#include "model/UAMessage.h"
#include "sources/AtmPhysics.h"
#include "sources/AuxUtils.h"
#include "sources/UAZefMessage.h"

namespace {

// Given to the first table row (see the surface step below); kWindPointSig is the fallback for a
// row that earns no other bit.
constexpr uint32_t kSurfaceSig = 0x1E1;
constexpr uint32_t kWindPointSig = 0x180;
const char* const kEol = "\r\n";  // the sounding software runs on Windows

// vsnprintf returns the length it wanted, so the clamp cuts longer output to 255 characters and
// turns a negative (failed) result into an empty string.
std::string Fmt(const char* format, ...) {
  char buf[256];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return std::string(buf, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
}

// nearbyint follows the current rounding mode, by default to nearest with ties to even.
double Round1(double v) { return std::nearbyint(v * 10.0) / 10.0; }
int RoundI(double v) { return static_cast<int>(std::nearbyint(v)); }
// Cuts s to width or pads it with spaces, so the result is always exactly width characters.
std::string PadRight(std::string s, size_t width) {
  if (s.size() > width) s.resize(width);
  s.append(width - s.size(), ' ');
  return s;
}
// Fixed heights are every 500 m below 3000 m and every 1000 m from there: 2500 is fixed, 3500 is
// not, 4000 is.
bool IsFixed(double height) {
  const long long h = std::llround(height);
  return h < 3000 ? h % 500 == 0 : h % 1000 == 0;
}

// Rounds the profile to the precision the files carry, so that every file
// holds exactly the same numbers and a reader can be checked to the last
// digit.
void RoundProfile(std::vector<TGenLevel>& profile) {
  for (TGenLevel& L : profile) {
    L.Time = Round1(L.Time);
    L.Height = std::nearbyint(L.Height);
    L.Pressure = Round1(L.Pressure);
    if (IsPresent(L.Temp)) L.Temp = Round1(L.Temp);
    if (IsPresent(L.Humidity)) L.Humidity = std::nearbyint(L.Humidity);
    if (IsPresent(L.Temp) && IsPresent(L.Humidity) && IsPresent(L.DewPoint)) {
      // The depression, not the dew point, is rounded to a tenth, so T - Td prints exactly: T 10.3
      // and a computed Td 7.26 give depression 3.0 and Td 7.3.
      L.DewPoint = L.Temp - Round1(L.Temp - DewPointFromHumidity(L.Temp, L.Humidity));
    } else {
      L.DewPoint = kMissing;
    }
    if (BothWindValues(L)) {
      L.WindSpeed = std::nearbyint(L.WindSpeed);
      L.WindDir = std::nearbyint(L.WindDir);
      // A speed of 0 forces direction 0, and a real wind rounded to 0 degrees becomes 360, so that
      // 0 keeps meaning calm.
      if (L.WindSpeed == 0) L.WindDir = 0;
      else if (L.WindDir == 0) L.WindDir = 360;
    }
    L.SlantRange = std::nearbyint(L.SlantRange);
    L.Elevation = std::nearbyint(L.Elevation * 100.0) / 100.0;
    L.Azimuth = std::nearbyint(L.Azimuth * 100.0) / 100.0;
  }
}

// Index of the sample nearest to a target of f(sample), from index 1 on.
template <class F>
size_t Nearest(const std::vector<TGenLevel>& p, double target, F f) {
  // Starting at 1 keeps the launch sample out; the strict comparison lets the earlier sample win a
  // tie.
  size_t best = 1;
  for (size_t i = 1; i < p.size(); ++i)
    if (std::fabs(f(p[i]) - target) < std::fabs(f(p[best]) - target)) best = i;
  return best;
}

// What the table says of one row.
struct TRowPlan {
  // Index into the rounded profile; the plan lists rows in rising sample order.
  size_t Sample = 0;
  std::string Marks;
  bool Standard = false;
  // The wind points alternate between speed and direction along the ascent.
  bool SpeedPoint = false, DirectionPoint = false;
};

// Sig is left at its default; the caller sets it.
TZefExpectedLevel LevelFromSample(const TGenLevel& L, size_t sample) {
  TZefExpectedLevel e;
  e.Time = L.Time;
  e.Height = L.Height;
  e.Pressure = L.Pressure;
  e.Temp = L.Temp;
  e.Humidity = L.Humidity;
  e.DewPoint = L.DewPoint;
  e.WindDir = L.WindDir;
  e.WindSpeed = L.WindSpeed;
  e.LatShift = L.LatShift;
  e.LonShift = L.LonShift;
  e.Sample = static_cast<int>(sample);
  return e;
}

// Returns the missing text when either value is missing, so a row never prints half a depression.
std::string Depression(const TZefExpectedLevel& e, const char* format, const std::string& missing) {
  if (IsMissing(e.Temp) || IsMissing(e.DewPoint)) return missing;
  return Fmt(format, e.Temp - e.DewPoint);
}

std::string TAE3RowA(const TZefExpectedLevel& e, const std::string& marks) {
  std::string row = PadRight(marks, 3);
  row += IsPresent(e.Height) ? Fmt("%6.3f", e.Height / 1000.0) : std::string(6, ' ');
  row += IsPresent(e.Pressure) ? Fmt("%7.1f", e.Pressure) : std::string(7, ' ');
  row += IsPresent(e.Temp) ? Fmt("%6.1f", e.Temp) : std::string(6, ' ');
  // A humidity of 100 % takes one more column and pushes the rest right.
  std::string rest;
  if (IsMissing(e.Humidity)) rest = "   ";
  else if (RoundI(e.Humidity) == 100) rest = " 100";
  else rest = Fmt("%3d", RoundI(e.Humidity));
  const bool wind = BothWindValues(e);
  rest += wind ? Fmt("%4d", RoundI(e.WindDir)) : std::string(4, ' ');
  rest += wind ? Fmt("%5d", RoundI(e.WindSpeed)) : std::string(5, ' ');
  rest += Depression(e, "%5.1f", std::string(5, ' '));
  // Trailing blanks are trimmed, so a row whose last values are missing ends at its last printed
  // value.
  return TrimRight(row + rest);
}

std::string TAE3RowB(const TZefExpectedLevel& e, const std::string& marks) {
  std::string row = PadRight(marks, 7);
  row += IsPresent(e.Height) ? Fmt("%6.3f", e.Height / 1000.0) : std::string(6, ' ');
  row += IsPresent(e.Pressure) ? Fmt("%8.1f", e.Pressure) : std::string(8, ' ');
  // Form B is not trimmed: every missing field keeps its slash placeholder at a fixed width.
  row += IsPresent(e.Temp) ? Fmt("%7.1f", e.Temp) : "  ///./";
  const bool wind = BothWindValues(e);
  const std::string dir = wind ? Fmt("%5d", RoundI(e.WindDir)) : "    /";
  const std::string speed = wind ? Fmt("%5d", RoundI(e.WindSpeed)) : "    /";
  const std::string dep = Depression(e, "%7.1f", "      /");
  // Form B reads the humidity from positions 3 to 5 and shifts the wind and
  // depression by one when the 4th position holds a digit.
  std::string rest;
  if (IsMissing(e.Humidity)) rest = "  / " + dir + speed + dep;
  else rest = "  " + Fmt("%03d", RoundI(e.Humidity)) + dir + speed + dep;
  return row + rest;
}

// The coded TEMP text: only what the bulletins take from it is exact (part
// markers at line starts, "=" end marks, 31313 group in part B); the groups
// follow the code's shape.
std::string TempGroupTT(const TGenLevel& L) {
  if (IsMissing(L.Temp)) return "/////";
  // Example: +12.3 gives 124 and -12.3 gives 123, since an even tenth means positive.
  const int t10 = RoundI(std::fabs(L.Temp) * 10);
  const int ttt = (t10 % 2 == 0) == (L.Temp >= 0) ? t10 : t10 + 1;  // parity gives the sign
  std::string dd = "//";
  if (IsPresent(L.DewPoint)) {
    const double d = L.Temp - L.DewPoint;
    // A depression under 5 is written in tenths (3.2 as 32); otherwise it is whole degrees plus
    // 50, capped at 99 (12.4 as 62).
    dd = d < 5.0 ? ZeroPad(RoundI(d * 10), 2) : ZeroPad(std::min(99, RoundI(d) + 50), 2);
  }
  return ZeroPad(ttt % 1000, 3) + dd;
}
std::string WindGroup(const TGenLevel& L) {
  if (!BothWindValues(L)) return "/////";
  // The direction is rounded to 5 degrees, and the speed's hundreds are added into its last digit:
  // 273 degrees at 105 m/s gives 27605.
  const int ddd = RoundI(L.WindDir / 5.0) * 5;
  const int s = RoundI(L.WindSpeed);
  return ZeroPad(ddd + s / 100, 3) + ZeroPad(s % 100, 2);
}
std::string WrapGroups(const std::vector<std::string>& groups) {
  std::string text, line;
  for (const std::string& g : groups) {
    // A group starts a new line once the line would pass 59 characters; one longer group still
    // goes on a line of its own.
    if (!line.empty() && line.size() + 1 + g.size() > 59) {
      text += line + kEol;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + g;
  }
  return text + line + "=" + kEol;
}
size_t AtPressure(const std::vector<TGenLevel>& p, double hPa) {
  // Nearest in log pressure, so 850 hPa lands on the sample closest in ln p rather than in hPa.
  return Nearest(p, std::log(hPa), [](const TGenLevel& L) { return std::log(L.Pressure); });
}

// The text's YYGG is the day and hour of the nominal time: the launch to the
// nearest whole hour, as the station's program takes it (08:35 is 09); the
// launch's own hour and minute go only into the 8GGgg group of part B.
std::string FormatKN4(const TZefAscentRequest& request, const std::vector<TGenLevel>& p,
                      const TDateFields& when, const TDateFields& nominal,
                      const std::vector<TRowPlan>& plan) {
  // Example: nominal day 5, hour 11 gives 5511.
  const std::string yygg = ZeroPad(nominal.Day + 50, 2) + ZeroPad(nominal.Hour, 2);
  const std::string ind = ZeroPad(request.StationInd, 5);
  const double top = p.back().Pressure;
  auto standard = [&](bool partA) {
    std::vector<std::string> g;
    // Surface group: pressure in whole hPa modulo 1000, so 1003.4 hPa is written 99003.
    if (partA) g.push_back("99" + ZeroPad(RoundI(p[0].Pressure) % 1000, 3));
    if (partA) g.push_back(TempGroupTT(p[0]));
    if (partA) g.push_back(WindGroup(p[0]));
    for (int s : kStandardLevels) {
      if ((s >= 100) != partA) continue;
      // PP: part A the hundreds and tens of hPa (1000 as 00, 925 as 92),
      // part C the hPa themselves (70, 50, 30, 20, 10).
      const std::string code = partA ? ZeroPad(s / 10 % 100, 2) : ZeroPad(s, 2);
      // A standard level below the surface or above the top pressure is written as slashes, so
      // every part keeps its full list of levels.
      if (s > p[0].Pressure || s < top) {
        g.push_back(code + "///");
        g.push_back("/////");
        g.push_back("/////");
        continue;
      }
      const TGenLevel& L = p[AtPressure(p, s)];
      const int h = RoundI(L.Height);
      // Example: 850 hPa at 1457 m gives 457; 500 hPa at 5574 m gives 557.
      const int hhh = s >= 700 ? h % 1000 : (h / 10) % 1000;  // metres, then decametres
      g.push_back(code + ZeroPad(hhh, 3));
      g.push_back(TempGroupTT(L));
      g.push_back(WindGroup(L));
    }
    return g;
  };
  // nn: 00 the surface (part B only), then 11, 22, ... 99, 11 again.
  auto significant = [&](bool partB) {
    std::vector<std::string> g;
    int n = partB ? 0 : 1;
    for (const TRowPlan& r : plan) {
      const TGenLevel& L = p[r.Sample];
      if ((L.Pressure >= 100) != partB) continue;
      // n runs 1 to 9 and then restarts, giving 11 ... 99, 11; part B's first row, sample 0, gets
      // 00.
      const int nn = n == 0 ? 0 : (n - 1) % 9 + 1;
      ++n;
      g.push_back(ZeroPad(nn * 11, 2) +
                  ZeroPad(RoundI(partB ? L.Pressure : L.Pressure * 10) % 1000, 3));
      g.push_back(TempGroupTT(L));
    }
    return g;
  };
  std::string text;
  auto a = standard(true);
  a.insert(a.begin(), {yygg + "1", ind});
  text += "TTAA " + WrapGroups(a);
  auto b = significant(true);
  b.insert(b.begin(), {yygg + "/", ind});
  // Part B's 21212 section carries only the surface wind.
  b.insert(b.end(), {"21212", "00" + ZeroPad(RoundI(p[0].Pressure) % 1000, 3), WindGroup(p[0])});
  b.insert(b.end(), {"31313", "5" + ZeroPad(request.RadioZondType % 100, 2) + "03",
                     "8" + ZeroPad(when.Hour, 2) + ZeroPad(when.Minute, 2)});
  text += "TTBB " + WrapGroups(b);
  auto c = standard(false);
  c.insert(c.begin(), {yygg + "1", ind});
  text += "TTCC " + WrapGroups(c);
  auto d = significant(false);
  d.insert(d.begin(), {yygg + "/", ind});
  text += "TTDD " + WrapGroups(d);
  return text;
}

// tens is the height above the barometer in tens of metres, written as the row's first column.
std::string GroundRow(const TZefExpectedLevel& e, int tens) {
  std::string row = Fmt("%3d", tens) + " ";
  // Six columns only from 999.95 on, where the value prints as 1000.0 or more; 987.4 keeps five.
  row += e.Pressure >= 999.95 ? Fmt("%6.1f", e.Pressure) : Fmt("%5.1f", e.Pressure);
  const bool wind = BothWindValues(e);
  row += " " + (wind ? Fmt("%2d", RoundI(e.WindSpeed)) : std::string("//"));
  row += " " + (wind ? Fmt("%3d", RoundI(e.WindDir)) : std::string("///"));
  row += " " + (IsPresent(e.Temp) ? Fmt("%5.1f", e.Temp) : std::string("///./"));
  // Without humidity or dew point the row ends in one fixed slash block instead of both columns.
  if (IsMissing(e.Humidity) || IsMissing(e.DewPoint)) return row + " /////./";
  row += " " + Fmt("%3d", RoundI(e.Humidity));
  if (RoundI(e.Humidity) == 100) row += " ";  // 100 % pushes the depression right
  return row + Depression(e, "%4.1f", "//./");
}

// Value of the profile at a height (m), linear between the samples
// (pressure log-linear, wind in components).
TGenLevel AtHeight(const std::vector<TGenLevel>& p, double z) {
  // A height at or below the launch returns the first sample unchanged.
  if (z <= p.front().Height) return p.front();
  size_t i = 1;
  while (i + 1 < p.size() && p[i].Height < z) ++i;
  const TGenLevel& a = p[i - 1];
  const TGenLevel& b = p[i];
  const double f = std::clamp((z - a.Height) / (b.Height - a.Height), 0.0, 1.0);
  auto lerp = [f](double x, double y) {
    // A quantity missing at either end stays missing, with no extrapolation from the other side.
    if (IsMissing(x) || IsMissing(y)) return kMissing;
    return x + (y - x) * f;
  };
  TGenLevel L = a;
  L.Height = z;
  L.Pressure = std::exp(lerp(std::log(a.Pressure), std::log(b.Pressure)));
  L.Temp = lerp(a.Temp, b.Temp);
  L.Humidity = lerp(a.Humidity, b.Humidity);
  L.DewPoint = IsPresent(L.Temp) && IsPresent(L.Humidity) ? DewPointFromHumidity(L.Temp, L.Humidity)
                                                          : kMissing;
  if (IsPresent(a.WindDir) && IsPresent(b.WindDir)) {
    const TWindDS w =
        InterpolateWind(static_cast<float>(a.WindDir), static_cast<float>(a.WindSpeed),
                        static_cast<float>(b.WindDir), static_cast<float>(b.WindSpeed), f);
    L.WindDir = w.Dir;
    L.WindSpeed = w.Speed;
  } else {
    L.WindDir = L.WindSpeed = kMissing;
  }
  return L;
}

std::string RawField(double v, const char* format, int width) {
  // A missing value is a "/" at the right edge of its field.
  return IsPresent(v) ? Fmt(format, v) : std::string(static_cast<size_t>(width - 1), ' ') + "/";
}

// One row of the profile file; the time field widens with the time.
std::string ProfileRow(const TGenLevel& L, const std::string& marks) {
  std::string row;
  // The cut points 9.95 and 99.95 are where a one-decimal print reaches 10.0 and 100.0, so such a
  // time already gets the wider field.
  if (L.Time < 9.95) row = Fmt("%4.1f", L.Time);
  else if (L.Time < 99.95) row = Fmt("%5.1f", L.Time);
  else row = Fmt("%6.1f", L.Time);
  row += Fmt("%7d", RoundI(L.SlantRange)) + Fmt("%6d", RoundI(L.Height)) + Fmt("%8.1f", L.Pressure);
  row += Fmt("%7.2f", L.Elevation) + Fmt("%7.2f", L.Azimuth);
  const bool wind = BothWindValues(L);
  row += wind ? Fmt("%7.1f", L.WindDir) : "      /";
  if (wind && L.WindSpeed >= 100) row += Fmt("%7.1f", L.WindSpeed);  // one more column
  else row += wind ? Fmt("%6.1f", L.WindSpeed) : "     /";
  row += IsPresent(L.Temp) ? Fmt("%7.1f", L.Temp) : "      /";
  if (IsMissing(L.Humidity)) row += "  /";
  else if (RoundI(L.Humidity) == 100) row += " 100";
  else row += Fmt("%3d", RoundI(L.Humidity));
  row += IsPresent(L.Temp) && IsPresent(L.DewPoint) ? Fmt("%6.1f", L.Temp - L.DewPoint) : "     /";
  if (!marks.empty()) row += " " + marks;
  return row;
}

// Every file goes through WriteFileAtomic.
void Write(const std::string& path, const std::string& bytes) { WriteFileAtomic(path, bytes); }

// The displacement a reader computes from the slant range, elevation and
// azimuth as written (0.01 degree, whole metres).
void PositionAsWritten(const TGenLevel& L, double stationLat, double stationLon, double& latShift,
                       double& lonShift) {
  // Horizontal distance in km is the slant range times the cosine of the elevation; the rounded
  // written values are used, so expected shifts match the reader's.
  const double distance = L.SlantRange / 1000.0 * std::cos(L.Elevation * 0.017453292519943295);
  const TGeoPoint p = DestinationPoint(stationLat, stationLon, distance, L.Azimuth);
  latShift = p.Lat - stationLat;
  lonShift = LongitudeShift(stationLon, p.Lon);
}

// What the raw-series reader compares a level and a record by: the height to
// the metre (systems 0, 7) or to ten metres, the temperature to 0.1.
// Rounded as the reader rounds: to the nearest, ties to even.
long long HeightClass(int systemCode, double height) {
  // Example for system 2: heights 1235 and 1245 m both fall in class 124, through 123.5 and 124.5
  // rounded to even.
  return static_cast<long long>(
      std::nearbyint(height * (systemCode == 0 || systemCode == 7 ? 1.0 : 0.1)));
}
long long TempTenths(double temp) {
  // The value is narrowed to float before scaling, so the key matches one computed from a float
  // temperature.
  return static_cast<long long>(std::nearbyint(static_cast<float>(temp) * 10.0));
}

}  // namespace

std::string FormatTAE3(int systemCode, uint32_t stationInd, const std::string& cloudGroup,
                       const std::vector<TZefExpectedLevel>& rows,
                       const std::vector<std::string>& marks) {
  // The form depends only on the system code; form A rows are trimmed, form B rows keep fixed
  // widths.
  const bool formA = TUAZefMessage::TAE3FormOf(systemCode) == TTAE3Form::A;
  std::string t;
  t += txt("          АЭРОЛОГИЧЕСКАЯ ТАБЛИЦА ТАЭ-3") + kEol + kEol;
  t += "  " + txt(formA ? "СИНОПТИЧЕСКИЙ ИНДЕКС СТАНЦИИ " : "СИНОПТИЧЕСКИЙ ИНДЕКС СТАНЦИИ: ") +
       ZeroPad(stationInd, 5) + kEol;
  t += txt("ОБЛАЧНОСТЬ: ") + cloudGroup + kEol;
  t += txt("ВЫСОТА ДАТЧИКА ДАВЛЕНИЯ НАД УРОВНЕМ МОРЯ") + kEol + kEol;
  if (formA) t += std::string("      H      P     T    U    D    V    DT") + kEol;
  else t += std::string("          H       P       T      U     D    V      DT") + kEol;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows beyond the marks list get no marks.
    const std::string& m = i < marks.size() ? marks[i] : std::string();
    t += (formA ? TAE3RowA(rows[i], m) : TAE3RowB(rows[i], m)) + kEol;
  }
  return t;
}

TZefAscent WriteZefAscent(const TZefAscentRequest& request) {
  // Anything outside 0 to 7 is rejected before any file is written.
  if (request.SystemCode < 0 || request.SystemCode > 7)
    throw std::invalid_argument("Zef system numbers are 0 .. 7");
  const int sys = request.SystemCode;
  const bool tae3 = TUAZefMessage::UsesTAE3(sys);
  const bool formA = tae3 && TUAZefMessage::TAE3FormOf(sys) == TTAE3Form::A;
  const bool ground = TUAZefMessage::UsesGroundVariant(sys);
  const TDateTime launch =
      request.LaunchTime != 0 ? request.LaunchTime : EncodeDateTime(2009, 3, 5, 11, 0);
  const TDateFields when = DecodeDateTime(launch);
  // Nominal time is the launch rounded to the whole hour. The added second makes a half-past
  // launch such as 08:30 round up to 09, even if its day fraction falls a hair short.
  const TDateFields nominal = DecodeDateTime(std::floor(launch * 24.0 + 1.0 / 3600.0 + 0.5) / 24.0);

  TZefAscent out;
  TAscentModelParams params = request.Model;
  // A positive TableRows overrides the model's LevelCount (at least 2) and also makes every sample
  // a table row.
  if (request.TableRows > 0) params.LevelCount = std::max(2, request.TableRows);
  out.Profile = BuildAscentProfile(params, &out.Facts);
  std::vector<TGenLevel>& p = out.Profile;
  // Rounding comes before any level is placed, so every file and the returned table hold the same
  // numbers.
  RoundProfile(p);
  // 9999.9 s is the widest time the profile file's six-column field holds.
  if (p.back().Time >= 9999.9) throw std::runtime_error("ascent too long for the profile file");

  // Standard levels and fixed heights fall on the samples nearest to them.
  std::set<size_t> standard, fixedHeight;
  // A standard level within 1 hPa of the surface or above the top is skipped. A level whose
  // nearest sample already holds another standard level gets no sample.
  for (int s : kStandardLevels) {
    if (s > p[0].Pressure - 1.0 || s < p.back().Pressure) continue;
    const size_t i = AtPressure(p, s);
    if (standard.count(i)) continue;
    p[i].Pressure = s;
    standard.insert(i);
  }
  // Heights run 500, 1000 ... 3000, 4000 ... below the top; a height within 5 m of the launch is
  // skipped.
  for (double h = 500; h < p.back().Height; h += h < 3000 ? 500 : 1000) {
    if (h <= p[0].Height + 5) continue;
    const size_t i = Nearest(p, h, [](const TGenLevel& L) { return L.Height; });
    p[i].Height = h;
    fixedHeight.insert(i);
  }
  // No other sample may read as a standard level.
  for (size_t i = 0; i < p.size(); ++i) {
    if (standard.count(i)) continue;
    for (int s : kStandardLevels)
      if (std::llround(p[i].Pressure * 10) == s * 10LL) {
        const bool above = std::any_of(standard.begin(), standard.end(),
                                       [&](size_t j) { return p[j].Pressure == s && j < i; });
        p[i].Pressure = s + (above ? -0.1 : 0.1);
      }
  }

  // The table's rows.
  const size_t n = p.size();
  const size_t trop =
      Nearest(p, out.Facts.TropopauseHeight, [](const TGenLevel& L) { return L.Height; });
  std::vector<TRowPlan> plan;
  const bool everySample = request.TableRows > 0;
  // With step 29, wind points fall at samples 14, 43, 72 ...; even multiples of the step (14, 72)
  // are speed points and odd ones (43) direction points.
  const size_t windStep = everySample ? 50 : 29;
  for (size_t i = 0; i < n; ++i) {
    TRowPlan r;
    r.Sample = i;
    r.Standard = standard.count(i) > 0;
    // Fixed residues spread significant temperature and humidity rows through the ascent, keeping
    // the output the same for the same profile.
    const bool sigT = i % 37 == 18, sigU = i % 53 == 26;
    const bool windPoint = i % windStep == windStep / 2;
    // Rows are added where temperature, humidity or wind turns missing or present, so the table
    // shows both edges of each gap.
    const bool lostSomething = i > 0 && (IsMissing(p[i].Temp) != IsMissing(p[i - 1].Temp) ||
                                         IsMissing(p[i].Humidity) != IsMissing(p[i - 1].Humidity) ||
                                         IsMissing(p[i].WindDir) != IsMissing(p[i - 1].WindDir));
    const bool wanted = everySample || i == 0 || i + 1 == n || r.Standard || fixedHeight.count(i) ||
                        i == trop || sigT || sigU || windPoint || lostSomething;
    if (!wanted) continue;
    // The tropopause row takes the form's own mark in place of T and U.
    if (i == trop) r.Marks = txt(formA ? "ТР" : "НГ");
    else r.Marks = std::string(sigT ? "T" : "") + (sigU ? "U" : "");
    if (!formA && r.Standard) r.Marks = txt("ИП") + r.Marks;
    if (windPoint && i > 0) {
      if ((i / windStep) % 2 == 0) r.SpeedPoint = true;
      else r.DirectionPoint = true;
    }
    plan.push_back(r);
  }
  if (formA) {
    // Form A's direction list always starts with the launch height.
    out.DirectionPoints.push_back(p[0].Height);  // the surface wind
    for (const TRowPlan& r : plan) {
      if (r.SpeedPoint) out.SpeedPoints.push_back(p[r.Sample].Height);
      if (r.DirectionPoint) out.DirectionPoints.push_back(p[r.Sample].Height);
    }
  }
  // The wind bits are set only when both lists will be written and neither is empty.
  const bool listsUsed =
      formA && request.WriteSPoints && !out.SpeedPoints.empty() && !out.DirectionPoints.empty();

  std::vector<std::string> marks;
  for (size_t k = 0; k < plan.size(); ++k) {
    const TRowPlan& r = plan[k];
    TZefExpectedLevel e = LevelFromSample(p[r.Sample], r.Sample);
    // Form A cannot write an R of only a humidity.
    if (formA && IsMissing(e.WindDir) && IsMissing(e.DewPoint)) e.Humidity = kMissing;
    uint32_t sig = 0;
    // Form A marks the surface row only when it writes the wind-point lists; form B fills a
    // missing surface wind with calm.
    if (k == 0 && (!formA || request.WriteSPoints)) {
      sig = kSurfaceSig;
      if (!formA && IsMissing(e.WindDir)) e.WindDir = e.WindSpeed = 0;
    }
    if (r.Marks.find('T') != std::string::npos) sig |= sigSignificantTemp;
    if (r.Marks.find('U') != std::string::npos) sig |= sigSignificantHumidity;
    if (r.Sample == trop) sig |= sigTropopause;
    if (r.Standard) sig |= sigStandard;
    if (IsFixed(e.Height)) sig |= sigFixedHeight;
    if (listsUsed && r.SpeedPoint) sig |= sigSignificantWind1;
    if (listsUsed && (r.DirectionPoint || k == 0)) sig |= sigSignificantWind2;
    // A row with no other bit is not left at zero.
    if (sig == 0) sig = kWindPointSig;
    e.Sig = sig;
    out.Table.push_back(e);
    marks.push_back(r.Marks);
  }

  // Profile systems: every sample is a row of the profile file, with the
  // marks of the table's plan, "M" at the strongest wind and the standard
  // levels the pressures give.
  std::vector<std::string> profileMarks;
  // For profile systems the table is rebuilt with one level per sample.
  if (!tae3) {
    size_t maxWind = 0;
    // The first sample with the highest present speed wins, since later ties do not replace it.
    for (size_t i = 0; i < n; ++i)
      if (IsPresent(p[i].WindSpeed) &&
          (IsMissing(p[maxWind].WindSpeed) || p[i].WindSpeed > p[maxWind].WindSpeed))
        maxWind = i;
    out.Table.clear();
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
      TZefExpectedLevel e = LevelFromSample(p[i], i);
      PositionAsWritten(p[i], params.StationLat, params.StationLon, e.LatShift, e.LonShift);
      std::string m;
      // After rounding, only sample 0 has time 0.
      uint32_t sig = e.Time == 0 ? uint32_t{sigSurface} : 0u;
      if (standard.count(i)) sig |= sigStandard;
      // k walks the plan alongside i, which works because the plan is in sample order.
      if (k < plan.size() && plan[k].Sample == i) {
        const TRowPlan& pr = plan[k++];
        if (pr.Marks.find('T') != std::string::npos) m += "TI ", sig |= sigSignificantTemp;
        if (pr.Marks.find('U') != std::string::npos) m += "UI ", sig |= sigSignificantHumidity;
        if (i == trop) m += "TR ", sig |= sigTropopause;
        if (pr.SpeedPoint) m += "VI ", sig |= sigSignificantWind2;
        if (pr.DirectionPoint) m += "DI ", sig |= sigSignificantWind1;
      }
      if (i == maxWind && IsPresent(p[i].WindSpeed)) m += "M ", sig |= sigMaxWind;
      e.Sig = sig;
      out.Table.push_back(e);
      profileMarks.push_back(TrimRight(m));
    }
  }

  // The raw series of the TAE-3 systems holds every sample; a table level
  // takes the time and position of its own sample's record.  The readers
  // find that record by height and temperature, so no other record may look
  // like a table level: a record between table rows that would is written
  // 0.1 degree warmer (the sensor's last digit).
  const bool raw = tae3 && request.WriteRaw;
  // Stays missing unless the raw series is written; the raw file prints these temperatures, not
  // the profile's.
  std::vector<double> rawTemp(n, kMissing);
  std::set<std::pair<long long, long long>> rawKeys;
  if (raw) {
    std::set<std::pair<long long, long long>> tableKeys;
    std::vector<bool> tableSample(n, false);
    for (const TZefExpectedLevel& e : out.Table) {
      tableSample[static_cast<size_t>(e.Sample)] = true;
      // Only levels with a temperature can be matched, so only they make keys.
      if (IsPresent(e.Temp)) tableKeys.insert({HeightClass(sys, e.Height), TempTenths(e.Temp)});
    }
    for (size_t i = 0; i < n; ++i) {
      rawTemp[i] = p[i].Temp;
      if (IsMissing(rawTemp[i])) continue;
      // Example for system 2: a record at 1230 m and 5.3 degrees meets a table row at 1228 m and
      // 5.3 degrees (class 123 for both), so the record is written as 5.4.
      while (!tableSample[i] &&
             tableKeys.count({HeightClass(sys, p[i].Height), TempTenths(rawTemp[i])}))
        rawTemp[i] = Round1(rawTemp[i] + 0.1);
      // Every record's key is kept so that surface-layer levels can avoid them later.
      rawKeys.insert({HeightClass(sys, p[i].Height), TempTenths(rawTemp[i])});
    }
    // Row 0 is skipped here; the next loop clears its time and position anyway.
    for (size_t k = 1; k < out.Table.size(); ++k) {
      TZefExpectedLevel& e = out.Table[k];
      if (IsMissing(e.Temp) || IsMissing(e.Height)) continue;
      const TGenLevel& L = p[static_cast<size_t>(e.Sample)];
      e.Time = L.Time;
      PositionAsWritten(L, params.StationLat, params.StationLon, e.LatShift, e.LonShift);
    }
  }
  if (tae3) {
    // Without a raw record a level has no time and no position; the lowest
    // level never takes one.
    for (size_t k = 0; k < out.Table.size(); ++k) {
      TZefExpectedLevel& e = out.Table[k];
      // Rows lacking a raw record, for want of a raw series, temperature or height, lose their
      // time and position.
      if (!raw || k == 0 || IsMissing(e.Temp) || IsMissing(e.Height))
        e.Time = e.LatShift = e.LonShift = kMissing;
    }
  }
  // The special wind points of the .SP file mark their rows with both bits.
  if (raw && !formA && request.WriteSP) {
    for (TZefExpectedLevel& e : out.Table) {
      const auto it = std::find_if(plan.begin(), plan.end(), [&](const TRowPlan& r) {
        return static_cast<int>(r.Sample) == e.Sample;
      });
      if (it != plan.end() && (it->SpeedPoint || it->DirectionPoint))
        e.Sig |= sigSignificantWind1 | sigSignificantWind2;
    }
  }

  // Names.
  TUAZefMessage names;
  // Only the system code is set before the name is derived; all other files share the info file's
  // name with their own extension.
  names.Station.SystemCode = static_cast<uint8_t>(sys);
  ForceFolders(request.Folder);
  const std::string folder = IncludeTrailingDelim(request.Folder);
  out.InfoFile = folder + names.GetSourceFileName(launch);
  auto file = [&](const char* ext) { return ChangeFileExt(out.InfoFile, ext); };

  // The info file holds the station, sonde type and launch time.
  Write(out.InfoFile, txt("Станция: ") + ZeroPad(request.StationInd, 5) + kEol +
                          "RadioZondType: " + std::to_string(request.RadioZondType) + kEol +
                          txt("Выпуск: ") + FormatDateTime(launch) + kEol);
  // The .KN04 name is used only for ground-variant systems that ask for it.
  Write(file(request.UseKN04 && ground ? ".KN04" : ".KN4"),
        FormatKN4(request, p, when, nominal, plan));
  // Example: a surface at 1003.4 hPa and -7.6 degrees gives "11003 22008"; a missing temperature
  // is written as 0.
  Write(file(ground ? ".LAYERS" : ".LAYER"),
        txt("СЛОЙ ") + ZeroPad(request.StationInd, 5) + " " + ZeroPad(nominal.Day, 2) +
            ZeroPad(nominal.Hour, 2) + "1 11" + ZeroPad(RoundI(p[0].Pressure) % 1000, 3) + " 22" +
            ZeroPad(RoundI(std::fabs(IsPresent(p[0].Temp) ? p[0].Temp : 0)), 3) + "=" + kEol);

  if (tae3) {
    Write(file(request.UseTae03 && !formA ? ".tae03" : ".tae3"),
          FormatTAE3(sys, request.StationInd, request.CloudGroup, out.Table, marks));
    if (formA && request.WriteSPoints) {
      // Each list is a count line followed by one line per height with a zero second value; speeds
      // come first.
      std::string sp = std::to_string(out.SpeedPoints.size()) + kEol;
      for (double h : out.SpeedPoints) sp += Fmt("%8.0f %6.1f", h, 0.0) + kEol;
      sp += std::to_string(out.DirectionPoints.size()) + kEol;
      for (double h : out.DirectionPoints) sp += Fmt("%8.0f %6.1f", h, 0.0) + kEol;
      Write(file(".SPoints"), sp);
    }
  }

  // Surface layer: every 50 m to 1 km above the barometer.
  if (request.WriteGround) {
    // The rows follow right after the line naming the table.
    std::string g = ZeroPad(request.StationInd, 5) + "  " + FormatDateTime(launch) + kEol +
                    "  H     P  V   D     T   U  DT" + kEol + txt("      ПРИЗЕМНЫЙ СЛОЙ") + kEol;
    // Pressures are kept in tenths, so a surface-layer level that falls on a table pressure is
    // reported as not merged.
    std::set<long long> tablePressures;
    for (const TZefExpectedLevel& e : out.Table)
      tablePressures.insert(std::llround(e.Pressure * 10));
    // tens 0, 5 ... 100 gives 21 rows, 0 to 1000 m above the barometer.
    for (int tens = 0; tens <= 100; tens += 5) {
      TGenLevel L = AtHeight(p, request.StationBarometerHeight + 10.0 * tens);
      std::vector<TGenLevel> one{L};
      // Rounded like the profile, so the row prints the same values the returned level holds.
      RoundProfile(one);
      TZefExpectedLevel e = LevelFromSample(one[0], 0);
      e.Height = std::nearbyint(10.0 * tens + request.StationBarometerHeight);
      e.Time = kMissing;
      e.LatShift = e.LonShift = kMissing;
      e.Sample = -1;
      e.Sig = sigFixedHeight;
      // Humidity and dew point are dropped together, never one alone.
      if (IsMissing(e.Humidity) || IsMissing(e.DewPoint)) e.Humidity = e.DewPoint = kMissing;
      // A surface-layer level is an interpolation, not a measurement: it
      // must not take a raw record's time by chance.
      while (IsPresent(e.Temp) && rawKeys.count({HeightClass(sys, e.Height), TempTenths(e.Temp)})) {
        // Both values move by 0.2, so the depression stays the same while the key leaves every raw
        // record's class.
        e.Temp = Round1(e.Temp + 0.2);
        if (IsPresent(e.DewPoint)) e.DewPoint = Round1(e.DewPoint + 0.2);
      }
      const bool skipped = IsMissing(e.Temp) && IsMissing(e.WindDir);
      out.Ground.push_back(e);
      // A level is reported merged only when it has a temperature or a wind and its pressure is
      // not already a table row's.
      out.GroundMerged.push_back(!skipped && !tablePressures.count(std::llround(e.Pressure * 10)));
      // Only the last row, 1000 m up, carries the end mark.
      g += GroundRow(e, tens) + (tens == 100 ? " =" : "") + kEol;
    }
    Write(file(ground ? ".GROUND" : ".GLAYER"), g);
  }

  // Raw series of the TAE-3 systems, with the special points of 2, 4, 6.
  if (tae3 && request.WriteRaw) {
    std::string r = txt("    ИСХОДНЫЕ ДАННЫЕ ЗОНДИРОВАНИЯ") + kEol;
    r += txt("  ВРЕМЯ     H      D      E      A      T      U") + kEol;
    for (size_t i = 0; i < n; ++i) {
      const TGenLevel& L = p[i];
      r += Fmt("%8.1f", L.Time) + RawField(L.Height, "%6.0f", 6) +
           RawField(L.SlantRange, "%7.0f", 7) + RawField(L.Elevation, "%7.2f", 7) +
           RawField(L.Azimuth, "%7.2f", 7) + RawField(rawTemp[i], "%6.1f", 6) +
           RawField(L.Humidity, "%6.1f", 6) + kEol;
    }
    Write(file(ground ? ".RAW" : ".RAWDATA"), r);
    // Only ground-variant systems write the .SP file; each line gives a wind point's time and V or
    // D, and the times go to SPTimes.
    if (ground && request.WriteSP) {
      std::string sp;
      for (const TRowPlan& pr : plan)
        if (pr.SpeedPoint || pr.DirectionPoint) {
          out.SPTimes.push_back(p[pr.Sample].Time);
          sp += Fmt("%8.1f %s", p[pr.Sample].Time, pr.SpeedPoint ? "V" : "D") + kEol;
        }
      Write(file(".SP"), sp);
    }
  }

  // The profile file of systems 1, 3, 5: every sample.
  if (!tae3) {
    std::string f = txt("СИНОПТИЧЕСКИЙ ИНДЕКС: ") + ZeroPad(request.StationInd, 5) + kEol;
    f += txt("ДАТА ВЫПУСКА: ") + FormatDateTime(launch) + kEol;
    f += kEol;
    f += txt("РАДИОЗОНД: ") + std::to_string(request.RadioZondType) + kEol;
    f += txt("ОБЛАЧНОСТЬ: ") + request.CloudGroup + kEol;
    f += kEol;
    f += kEol;
    f += kEol;
    f += kEol;
    f += txt("   ВРЕМЯ      D     H       P      E      A     DD    FF      T  U    DT SP") + kEol;
    // profileMarks has one entry per sample, since the profile-system branch above filled it for
    // every i.
    for (size_t i = 0; i < p.size(); ++i) f += ProfileRow(p[i], profileMarks[i]) + kEol;
    Write(file(".prof"), f);
  }
  return out;
}

// Copies the request's system, station index, barometer height and model coordinates into the
// message's station.
void SetGeneratedStation(TUAMessage& msg, const TZefAscentRequest& request) {
  msg.Station.SystemCode = static_cast<uint8_t>(request.SystemCode);
  msg.Station.StationInd = request.StationInd;
  msg.Station.StationBarometerHeight = request.StationBarometerHeight;
  msg.Station.StationLat = request.Model.StationLat;
  msg.Station.StationLon = request.Model.StationLon;
}
