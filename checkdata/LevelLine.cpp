#include "checkdata/LevelLine.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>

#include "base/CodePage.h"

namespace {

// Appends a number right-aligned in a fixed width with fixed decimals; "-"
// in the same width when missing.  A value that rounds to zero is written without
// a sign, so a temperature of -0.04 reads "0.0" and not "-0.0".  A value too
// long for fixed notation (a damaged check-results file may hold 1e300) is
// shown in its shortest form, which always fits.
void Column(std::string& line, double value, int width, int decimals) {
  char buf[64];
  char* end = buf;
  if (IsMissing(value)) {
    *end++ = '-';
  } else {
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // The shortest form takes at most 24 characters.
    if (r.ec != std::errc{}) r = std::to_chars(buf, buf + sizeof buf, value);
    end = r.ptr;
    if (buf[0] == '-' && std::all_of(buf + 1, end, [](char c) { return c == '0' || c == '.'; }))
      std::memmove(buf, buf + 1, --end - buf);
  }
  const int n = static_cast<int>(end - buf);
  if (n < width) line.append(width - n, ' ');
  line.append(buf, end);
}

}  // namespace

const std::string& LevelTableHeader() {
  static const std::string header =
      txt("    t      P     T    dT     H   D   f    dLat    dLon Признаки");
  return header;
}

char LevelStateMark(const tAscentLevel& level, uint8_t flags) {
  if (flags == 0) return ' ';
  return TUAMessage::LevelUsableWith(level, flags) ? '?' : 'x';
}

bool LevelUsableInCheck(const tAscentLevel& level, uint8_t flags) {
  return LevelStateMark(level, flags) != 'x';
}

std::string SignificanceLetters(uint32_t sig) {
  std::string s;
  if (sig & sigSurface) s += 'S';
  if (sig & sigStandard) s += 'C';
  if (sig & sigTropopause) s += 'R';
  if (sig & sigMaxWind) s += 'M';
  if (sig & sigSignificantTemp) s += 'T';
  if (sig & sigSignificantHumidity) s += 'U';
  if (sig & (sigSignificantWind1 | sigSignificantWind2)) s += 'W';
  if (sig & sigTopOfWind) s += 'L';
  return s;
}

std::string FormatLevelLine(const tAscentLevel& level, uint8_t flags) {
  std::string line;
  line.reserve(72);
  line += LevelStateMark(level, flags);
  // A negative time (before launch) is shown like a missing one.
  Column(line, level.Time < 0 ? kMissing : level.Time, 4, 0);
  Column(line, level.Pressure, 7, 1);
  Column(line, level.Temp, 6, 1);
  Column(line, level.DewPoint, 6, 1);
  Column(line, level.Height, 6, 0);
  Column(line, level.WindDir, 4, 0);
  Column(line, level.WindSpeed, 4, 0);
  Column(line, level.LatShift, 8, 4);
  Column(line, level.LonShift, 8, 4);
  line += ' ';
  line += SignificanceLetters(level.Sig);
  return line;
}

std::array<int, 11> ColumnPositions(int sampleWidth) {
  const int w = sampleWidth / 12;
  std::array<int, 11> x{};
  for (size_t i = 0; i < x.size(); ++i) x[i] = kColumnChars[i] * w;
  return x;
}

std::vector<tStrikeSpan> StrikeSpans(const tAscentLevel& level, uint8_t flags,
                                     const std::array<int, 11>& columns) {
  std::vector<tStrikeSpan> spans;
  if (flags == 0) return spans;
  if (LevelStateMark(level, flags) == 'x') {
    spans.push_back({0, columns[10]});
    return spans;
  }
  if ((flags & rfTemp) && IsPresent(level.Temp)) {
    spans.push_back({columns[0], columns[3]});
  } else if ((flags & rfHumidity) && IsPresent(level.DewPoint)) {
    spans.push_back({columns[2], columns[3]});
  }
  if ((flags & rfHeight) && IsPresent(level.Height)) spans.push_back({columns[4], columns[5]});
  if ((flags & rfWind) && AnyWindValue(level)) spans.push_back({columns[6], columns[7]});
  if ((flags & rfPosition) && AnyPositionValue(level)) spans.push_back({columns[8], columns[9]});
  return spans;
}
