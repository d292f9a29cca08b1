/*
 * Checks the text form of one row of the check table: the fixed-width columns of FormatLevelLine,
 * the state mark in front of the time, the significance letters at the end, the header, and the
 * character spans struck through for rejected items. Each case builds a level with MakeLevel,
 * passing M for any quantity that should be missing, and gives the reject flags of the level as a
 * byte. LevelStateMark and LevelUsableInCheck are checked together, so a level counts as usable
 * exactly when its mark is not 'x'.
 */
#include <gtest/gtest.h>

#include "ProfileBuilder.h"
#include "base/CodePage.h"
#include "checkdata/LevelLine.h"

namespace {

// Short alias so the case tables can mark a missing quantity by its position among the MakeLevel
// arguments.
constexpr double M = kMissing;

TEST(LevelLine, FormatsEveryColumn) {
  struct tCase {
    const char* name;
    tAscentLevel level;
    float time;
    uint8_t flags;
    const char* line;
  };
  // Each expected line reads: state mark, time, pressure, T, Td, height, wind direction, wind
  // speed, the two track shifts, then the significance letters (0x3 gives "SC", 0x20 gives "T").
  // Values are rounded to the precision of their column, so 999.96 shows as 1000.0 and a direction
  // of 5.5 as 6.
  const tCase cases[] = {
      {"all present", MakeLevel(1000, 15.3, 10.1, 150, 270, 5, 0.0123, -0.0456, 0x3), 12, 0,
       "   12 1000.0  15.3  10.1   150 270   5  0.0123 -0.0456 SC"},
      {"missing values are dashes", MakeLevel(850.04, M, M, M, M, M, M, M), 600, 0,
       "  600  850.0     -     -     -   -   -       -       - "},
      {"negative time reads as missing", MakeLevel(999.96, -0.04, -1.25, 0.4, 5.5, 0.4, 0, 0), -3,
       0, "    - 1000.0   0.0  -1.2     0   6   0  0.0000  0.0000 "},
      {"whole level", MakeLevel(500, -20, -25, 5500, 10, 20, 0.5, 1.5, 0x20), 1800, 31,
       "x1800  500.0 -20.0 -25.0  5500  10  20  0.5000  1.5000 T"},
      {"temperature rejected", MakeLevel(500, -20, -25, 5500, 10, 20, 0.5, 1.5), 1800, 3,
       "?1800  500.0 -20.0 -25.0  5500  10  20  0.5000  1.5000 "},
      // Too long for fixed notation (a damaged check-results file): once the
      // line took whatever the conversion buffer held.
      {"shift too long for fixed notation", MakeLevel(500, -20, -25, 5500, 10, 20, 1e300, -0.0456),
       1800, 0, " 1800  500.0 -20.0 -25.0  5500  10  20  1e+300 -0.0456 "},
  };
  for (const tCase& c : cases) {
    // MakeLevel always sets Time to 0, so each case's time goes onto a copy before formatting.
    tAscentLevel L = c.level;
    L.Time = c.time;
    EXPECT_EQ(FormatLevelLine(L, c.flags), c.line) << c.name;
  }
}

TEST(LevelLine, StateMark) {
  struct tCase {
    const char* name;
    tAscentLevel level;
    uint8_t flags;
    char mark;
  };
  // Flag 1 with the dew point present gives '?', but flag 1 with a missing dew point, or flag 2
  // under a missing temperature, already gives 'x'. With 15, whether any track shift is present
  // decides between '?' and 'x'.
  const tCase cases[] = {
      {"clean", MakeLevel(900), 0, ' '},
      {"clean even with nothing measured", MakeLevel(900, M, M, M, M, M, M, M), 0, ' '},
      {"whole level", MakeLevel(900), 31, 'x'},
      {"temperature rejected, dew point present", MakeLevel(900), 3 & ~2, '?'},
      {"temperature rejected, dew point missing", MakeLevel(900, 10, M), 1, 'x'},
      {"dew point rejected under a missing temperature", MakeLevel(900, M, 5), 2, 'x'},
      {"T and Td rejected, height present", MakeLevel(900), 3, '?'},
      {"T, Td, H rejected, wind speed only", MakeLevel(900, 1, 1, 1, M, 4), 7, '?'},
      {"T, Td, H, W rejected, track present", MakeLevel(900), 15, '?'},
      {"T, Td, H, W rejected, no track", MakeLevel(900, 1, 1, 1, 1, 1, M, M), 15, 'x'},
      {"T, Td, H, W rejected, one shift", MakeLevel(900, 1, 1, 1, 1, 1, 0.1, M), 15, '?'},
  };
  for (const tCase& c : cases) {
    EXPECT_EQ(LevelStateMark(c.level, c.flags), c.mark) << c.name;
    EXPECT_EQ(LevelUsableInCheck(c.level, c.flags), c.mark != 'x') << c.name;
  }
}

TEST(LevelLine, SignificanceLettersInTheirOrder) {
  // The letters come in one fixed order, and both 0x80 and 0x100 map to W.
  EXPECT_EQ(SignificanceLetters(0x1 | 0x2 | 0x4 | 0x10 | 0x20 | 0x40 | 0x80 | 0x8000), "SCRMTUWL");
  EXPECT_EQ(SignificanceLetters(0x100), "W");
  // 0x180 sets both bits that give W, yet only one W appears.
  EXPECT_EQ(SignificanceLetters(0x180), "W");
  // Bits 0x8, 0x200 and 0x20000 give no letter at all.
  EXPECT_EQ(SignificanceLetters(0x20000 | 0x200 | 0x8), "");
}

TEST(LevelLine, HeaderAndColumns) {
  // LevelTableHeader returns code page 1251 text, so it is converted before it is compared with
  // the UTF-8 literal.
  EXPECT_EQ(Cp1251ToUtf8(LevelTableHeader()),
            "    t      P     T    dT     H   D   f    dLat    dLon Признаки");
  // The boundaries fall on the columns of the line.
  const std::string line =
      FormatLevelLine(MakeLevel(1000, 15.3, 10.1, 150, 270, 5, 0.0123, -0.0456), 0);
  // substr takes a zero-based start, so index 12 is the 13th character.
  EXPECT_EQ(line.substr(12, 6), "  15.3");             // characters 13-18
  EXPECT_EQ(line.substr(18, 6), "  10.1");             // 19-24
  EXPECT_EQ(line.substr(38, 16), "  0.0123 -0.0456");  // 39-54
  // The argument, 95, spread over 12 characters is 7.9 pixels, rounded down to 7. The expected 91,
  // 378 and 448 are 13, 54 and 64 characters of 7 pixels.
  const auto x = ColumnPositions(12 * 7 + 11);         // 7 pixels a character, rounded down
  EXPECT_EQ(x[0], 91);
  EXPECT_EQ(x[9], 378);
  EXPECT_EQ(x[10], 448);
}

TEST(LevelLine, StrikeSpans) {
  using S = std::vector<tStrikeSpan>;
  struct tCase {
    const char* name;
    tAscentLevel level;
    uint8_t flags;
    S spans;
  };
  // Spans are character ranges of the line: {0, 64} is the whole row, {13, 24} covers T and Td,
  // and {39, 54} covers both shifts. In the last case flags 5 (T and H) with the height missing
  // strike only the temperature span.
  const tCase cases[] = {
      {"clean row", MakeLevel(900), 0, {}},
      {"whole level", MakeLevel(900), 31, {{0, 64}}},
      {"x mark strikes the whole row", MakeLevel(900, M, 5), 2, {{0, 64}}},
      {"temperature takes the dew point along", MakeLevel(900), 3, {{13, 24}}},
      {"dew point alone", MakeLevel(900), 2, {{19, 24}}},
      {"height and wind", MakeLevel(900), 12, {{25, 30}, {31, 38}}},
      {"wind with only a speed", MakeLevel(900, 1, 1, 1, M, 3), 8, {{31, 38}}},
      {"position", MakeLevel(900), 16, {{39, 54}}},
      {"rejected item that is missing is not struck", MakeLevel(900, 1, 1, M), 5, {{13, 24}}},
  };
  for (const tCase& c : cases) EXPECT_EQ(StrikeSpans(c.level, c.flags), c.spans) << c.name;
}

}  // namespace
