// The raw series: which record gives a level its flight time and position,
// the .SP special points and the reader's errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/ScriptedPrompt.h"
#include "sources/UAZefMessage.h"

namespace {

const std::string kHeader =
    txt("    ИСХОДНЫЕ ДАННЫЕ ЗОНДИРОВАНИЯ\r\n  ВРЕМЯ     H      D      E      A      T      U\r\n");

// One record: the time in free format, then height 6, slant range 7,
// elevation 7, azimuth 7, temperature 6 and the humidity.
std::string Record(double time, const char* h, const char* d, const char* e, const char* a,
                   const char* t, const char* u) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%8.1f%6s%7s%7s%7s%6s%6s\r\n", time, h, d, e, a, t, u);
  return buf;
}

tAscentLevel Level(float height, float temp, float humidity) {
  tAscentLevel L{};
  L.Time = -1e31f;
  L.Height = height;
  L.Pressure = 850;
  L.Temp = temp;
  L.Humidity = humidity;
  L.DewPoint = -1e31f;
  L.LatShift = L.LonShift = kMissing;
  return L;
}

class RawData : public ::testing::Test {
 protected:
  RawData() {
    msg_.Ascent.SourceFile = dir_ / "5.3.2009-11.0.info";
    msg_.Station.StationLat = 55;
    msg_.Station.StationLon = 37;
    msg_.Prompt = &prompt_;
  }
  // A profile of a surface level and the given levels above it.
  void Levels(std::initializer_list<tAscentLevel> levels) {
    msg_.Profile.LevelCount = 0;
    msg_.Profile.Levels[msg_.Profile.LevelCount++] = Level(147, 5.2f, 70);
    for (const auto& L : levels) msg_.Profile.Levels[msg_.Profile.LevelCount++] = L;
  }
  bool Read(int system, const std::string& records, const std::string* sp = nullptr) {
    msg_.Station.SystemCode = static_cast<uint8_t>(system);
    const std::string raw =
        dir_ / (system == 0 || system == 7 ? "5.3.2009-11.0.RAWDATA" : "5.3.2009-11.0.RAW");
    WriteTestFile(raw, kHeader + records);
    if (sp) WriteTestFile(ChangeFileExt(raw, ".SP"), *sp);
    return msg_.ReadRawData(raw);
  }
  std::string Error(int system, const std::string& records, const std::string* sp = nullptr) {
    return ErrorText([&] { Read(system, records, sp); });
  }
  const tAscentLevel& L(int i) const { return msg_.Profile.Levels[i]; }
  TTempDir dir_;
  TScriptedPrompt prompt_;
  TUAZefMessage msg_;
};

// Heights agree to the metre for systems 0 and 7, to ten metres for the
// others.
TEST_F(RawData, HeightToleranceBySystem) {
  const std::string noPoints;
  struct Case {
    int system;
    const char* recordHeight;
    bool matches;
  } cases[] = {{0, "1234", true},  {0, "1233", false}, {7, "1234", true}, {2, "1231", true},
               {2, "1236", false}, {4, "1234", true},  {6, "1226", true}, {6, "1224", false}};
  for (const Case& c : cases) {
    Levels({Level(1234.4f, 5.2f, 70)});
    ASSERT_TRUE(Read(c.system,
                     Record(300.5, c.recordHeight, "10000", "60.00", "90.00", "5.2", "70.5"),
                     &noPoints));
    EXPECT_EQ(IsPresent(L(1).Time), c.matches) << c.system << " " << c.recordHeight;
    if (c.matches) {
      EXPECT_FLOAT_EQ(L(1).Time, 300.5f);
      // 10 km slant range at 60 degrees: 5 km to the east.
      EXPECT_NEAR(L(1).LatShift, -0.00003, 0.000005);
      EXPECT_NEAR(L(1).LonShift, 0.07840, 0.000005);
    }
    EXPECT_TRUE(IsMissing(L(0).Time));  // the lowest level never takes one
  }
}

TEST_F(RawData, TemperatureAndHumidityDecideTheMatch) {
  const std::string noPoints;
  struct Case {
    const char *temp, *humidity;
    bool matches;
  } cases[] = {{"5.2", "70.0", true},  {"5.2", "71.0", true}, {"5.2", "71.5", false},
               {"5.4", "70.0", false}, {"/", "70.0", false},  {"5.2", "/", true}};
  for (const Case& c : cases) {
    Levels({Level(1500, 5.2f, 70)});
    ASSERT_TRUE(
        Read(0, Record(320, "1500", "12000", "30.00", "180.00", c.temp, c.humidity), &noPoints));
    EXPECT_EQ(IsPresent(L(1).Time), c.matches) << c.temp << " " << c.humidity;
  }
  // A level without a temperature never gets a time or a position.
  Levels({Level(1500, -1e31f, 70)});
  ASSERT_TRUE(Read(0, Record(320, "1500", "12000", "30.00", "180.00", "5.2", "70"), &noPoints));
  EXPECT_TRUE(IsMissing(L(1).Time));
  EXPECT_TRUE(IsMissing(L(1).LatShift));
}

// A position needs range, elevation and azimuth; without them the shifts
// keep what they had.
TEST_F(RawData, PositionNeedsAllThreeRadarValues) {
  Levels({Level(1500, 5.2f, 70)});
  msg_.Profile.Levels[1].LatShift = 0.5;
  const std::string noPoints;
  ASSERT_TRUE(Read(2, Record(320, "1500", "12000", "/", "180.00", "5.2", "70"), &noPoints));
  EXPECT_FLOAT_EQ(L(1).Time, 320);
  EXPECT_EQ(L(1).LatShift, 0.5);
  EXPECT_TRUE(IsMissing(L(1).LonShift));
}

// Levels are matched from the top down, each below the record that matched
// the level above.
TEST_F(RawData, SearchGoesDownFromTheLastMatch) {
  Levels({Level(1500, 5.2f, 70), Level(2000, 2.0f, 60)});
  const std::string noPoints;
  const std::string records = Record(300, "1500", "10000", "45.00", "90.00", "5.2", "70") +
                              Record(400, "2000", "11000", "45.00", "90.00", "2.0", "60") +
                              // the same values again later in the flight
                              Record(900, "1500", "20000", "45.00", "90.00", "5.2", "70");
  ASSERT_TRUE(Read(0, records, &noPoints));
  EXPECT_FLOAT_EQ(L(2).Time, 400);
  EXPECT_FLOAT_EQ(L(1).Time, 300);  // the record at 900 s lies above the one that matched 2000 m
}

TEST_F(RawData, SystemZeroTakesSaturationFromTheRecord) {
  struct Case {
    int system;
    const char* temp;
    const char* humidity;
    bool saturated;
  } cases[] = {{0, "-10.0", "100.0", true},
               {0, "-45.0", "100.0", false},
               {0, "-10.0", "99.9", false},
               {7, "-10.0", "100.0", false}};
  for (const Case& c : cases) {
    Levels({Level(1500, static_cast<float>(std::atof(c.temp)), 100)});
    ASSERT_TRUE(
        Read(c.system, Record(320, "1500", "12000", "30.00", "180.00", c.temp, c.humidity)));
    ASSERT_TRUE(IsPresent(L(1).Time)) << c.temp;
    if (c.saturated) EXPECT_EQ(L(1).DewPoint, L(1).Temp);
    else EXPECT_TRUE(IsMissing(L(1).DewPoint)) << c.system << c.temp << c.humidity;
  }
}

// The .SP points mark the level linked to the record at their time, also
// when the record agreed only in height.
TEST_F(RawData, SpecialPointsMarkLinkedLevels) {
  const std::string records = Record(300, "1500", "10000", "45.00", "90.00", "5.4", "70") +
                              Record(400, "2000", "11000", "45.00", "90.00", "2.0", "60") +
                              Record(500, "2500", "12000", "45.00", "90.00", "-1.0", "50");
  struct Case {
    const char* sp;
    uint32_t level1, level2;
  } cases[] = {
      {"  300.2 D\r\n", 0x180, 0},          // temperature 0.2 apart: no time, still linked
      {"\r\n\r\n  399.6 V\r\n", 0, 0x180},  // blank lines before the time are skipped
      {"  400.0 X\r\n", 0, 0},              // neither D nor V
      {"    0.0 D\r\n", 0, 0},              // time 0
      {"  500.0 D\r\n", 0, 0},              // a record linked to no level
      {"  300 DV\r\n  400 V\r\n", 0x180, 0x180},
  };
  for (const Case& c : cases) {
    Levels({Level(1500, 5.2f, 70), Level(2000, 2.0f, 60)});
    const std::string sp = c.sp;
    ASSERT_TRUE(Read(2, records, &sp)) << c.sp;
    EXPECT_TRUE(IsMissing(L(1).Time));
    EXPECT_FLOAT_EQ(L(2).Time, 400);
    EXPECT_EQ(L(1).Sig, c.level1) << c.sp;
    EXPECT_EQ(L(2).Sig, c.level2) << c.sp;
    EXPECT_EQ(L(0).Sig, 0u);
  }
  // Systems 0 and 7 have no .SP file and ask nothing.
  Levels({Level(1500, 5.2f, 70)});
  EXPECT_TRUE(Read(7, records));
  EXPECT_TRUE(prompt_.Asked().empty());
}

TEST_F(RawData, MissingSpecialPointsFileIsAsked) {
  for (int answer : {1, 2, 0}) {
    prompt_.Clear();
    Levels({Level(1500, 5.2f, 70)});
    DeleteFileAt(dir_ / "5.3.2009-11.0.SP");
    prompt_.Answer(answer);
    EXPECT_EQ(Read(4, Record(300, "1500", "10000", "45.00", "90.00", "5.2", "70")), answer == 1);
    ASSERT_EQ(prompt_.Asked().size(), 1u);
    EXPECT_EQ(prompt_.Asked()[0].texts[1],
              txt("Нет файла особых точек SP!\rОсобые точки ветра могут быть учтены не полностью"));
    // The times are attached either way.
    EXPECT_FLOAT_EQ(L(1).Time, 300);
  }
}

TEST_F(RawData, ErrorsAndOddFiles) {
  Levels({Level(1500, 5.2f, 70)});
  const std::string noPoints;
  // A time that is not a number is an input error, in the raw file and in .SP.
  EXPECT_EQ(Error(0, "   abc  1500\r\n"), txt("!Ошибка ввода RAW(DATA)!"));
  const std::string badSp = "  12x D\r\n";
  EXPECT_EQ(Error(2, Record(300, "1500", "10000", "45.00", "90.00", "5.2", "70"), &badSp),
            txt("!Ошибка ввода RAW(DATA)!"));
  // No header line: false.
  msg_.Station.SystemCode = 0;
  const std::string raw = dir_ / "x.RAWDATA";
  WriteTestFile(raw, "  12.0  1200  1000  45.00  90.00   5.2  70.0\r\n");
  EXPECT_FALSE(msg_.ReadRawData(raw));
  WriteTestFile(raw, "");
  EXPECT_FALSE(msg_.ReadRawData(raw));
  // Fields that are not numbers are missing; short records and blank lines
  // are no trouble.
  ASSERT_TRUE(Read(0, "\r\n 300\r\n 301 1500\r\n 302 ab#de  x\r\n" +
                          Record(310, "1500", "10000", "45.00", "90.00", "5.2", "70") +
                          "\r\n  \r\n"));
  EXPECT_FLOAT_EQ(L(1).Time, 310);
  // Binary garbage after the header.
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) % 256);
  try {
    Read(0, garbage);
  } catch (const EAeroError&) {
  }
  EXPECT_TRUE(prompt_.Asked().empty());
}

// More records than a 16-bit counter holds are read.
TEST_F(RawData, LongSeriesIsAccepted) {
  std::string records;
  records.reserve(70000 * 50);
  for (int i = 0; i < 70000; ++i)
    records += Record(i * 0.5, std::to_string(200 + i / 10).c_str(), "9000", "40.00", "100.00",
                      i == 69990 ? "-60.0" : "-20.0", "40");
  Levels({Level(7199, -60.0f, 40)});
  ASSERT_TRUE(Read(0, records));
  EXPECT_FLOAT_EQ(L(1).Time, 34995);
}

}  // namespace
