// Merging the surface-layer table into a loaded profile.
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/ScriptedPrompt.h"
#include "sources/UAZefMessage.h"

namespace {

// The data rows follow right after the line that names the table.
const std::string kHeader =
    txt("  27612  05.03.2009\r\n  H     P  V   D     T   U  DT\r\n      ПРИЗЕМНЫЙ СЛОЙ\r\n");

// Each test builds a profile, writes a GLAYER file with the table heading, and calls
// ReadSurfaceLayer on it. Questions to the operator go to a scripted prompt, so a test can answer
// them and check how many were asked.
class SurfaceLayer : public ::testing::Test {
 protected:
  SurfaceLayer() {
    // The source file name appears in the title of any question the reader asks.
    msg_.Ascent.SourceFile = dir_ / "5.3.2009-11.0.info";
    // Row heights are measured from this barometer height: a height column of 5 gives 5 * 10 +
    // 147.4, stored as 197.
    msg_.Station.StationBarometerHeight = 147.4;
    // Questions are recorded here instead of shown. An empty Asked() proves the reader needed no
    // operator.
    msg_.Prompt = &prompt_;
  }
  // A profile with the given pressures, every level marked standard.
  void Profile(std::initializer_list<double> pressures) {
    // Resetting the count makes each call replace the profile, so a case inside a loop starts
    // fresh.
    msg_.Profile.LevelCount = 0;
    for (double p : pressures) {
      tAscentLevel& L = msg_.Profile.Levels[msg_.Profile.LevelCount++];
      // Clears values left in this slot by an earlier profile.
      L = tAscentLevel{};
      L.Pressure = static_cast<float>(p);
      L.Height = static_cast<float>(1000 - p);
      L.Sig = sigStandard;
    }
  }
  bool Read(const std::string& rows, bool header = true) {
    const std::string path = dir_ / "5.3.2009-11.0.GLAYER";
    // With header false, the file holds only the rows, with no table heading.
    WriteTestFile(path, (header ? kHeader : std::string()) + rows);
    return msg_.ReadSurfaceLayer(path);
  }
  std::vector<double> Pressures() const {
    std::vector<double> v;
    for (int i = 0; i < msg_.Profile.LevelCount; ++i)
      v.push_back(std::round(static_cast<double>(msg_.Profile.Levels[i].Pressure) * 10) / 10);
    return v;
  }
  TTempDir dir_;
  TUAZefMessage msg_;
  TScriptedPrompt prompt_;
};

TEST_F(SurfaceLayer, ColumnsOfAPlainRow) {
  Profile({1000, 900});
  // The columns read as height 5, pressure 998.2, speed 3, direction 270, temperature 12.4,
  // humidity 85 and depression 2.1. The dew point is 12.4 - 2.1 = 10.3, and the row lands between
  // 1000 and 900.
  ASSERT_TRUE(Read("  5 998.2  3 270  12.4  85 2.1\r\n"));
  ASSERT_EQ(msg_.Profile.LevelCount, 3);
  const tAscentLevel& L = msg_.Profile.Levels[1];
  EXPECT_EQ(L.Height, 197);  // 50 m above a barometer at 147.4 m, whole metres
  EXPECT_FLOAT_EQ(L.Pressure, 998.2f);
  EXPECT_EQ(L.WindDir, 270);
  EXPECT_EQ(L.WindSpeed, 3);
  EXPECT_FLOAT_EQ(L.Temp, 12.4f);
  EXPECT_FLOAT_EQ(L.Humidity, 85);
  EXPECT_NEAR(L.DewPoint, 10.3, 1e-5);
  EXPECT_EQ(L.Sig, static_cast<uint32_t>(sigFixedHeight));
  EXPECT_TRUE(IsMissing(L.Time));
  EXPECT_TRUE(IsMissing(L.LatShift));
  EXPECT_TRUE(IsMissing(L.LonShift));
  EXPECT_EQ(L.RejFlags, 0);
  EXPECT_TRUE(prompt_.Asked().empty());
}

TEST_F(SurfaceLayer, ShiftsForHighPressureAndSaturation) {
  struct Case {
    const char* row;
    double pressure, humidity, dewPoint;
  } cases[] = {
      // 1000 hPa or more takes one more column: every later field moves right.
      {"  5 1003.7  3 270  12.4  85 2.1", 1003.7, 85, 10.3},
      // A humidity of 100 moves the depression one column right ...
      {"  5 998.2  3 270  12.4 100  0.1", 998.2, 100, 12.3},
      // ... 99 does not.
      {"  5 998.2  3 270  12.4  99 0.1", 998.2, 99, 12.3},
      {"  5 1003.7  3 270  12.4 100  0.2", 1003.7, 100, 12.2},
  };
  for (const auto& c : cases) {
    // The top level of 1010 hPa keeps 1003.7 inside the profile, so that row is merged too.
    Profile({1010, 900});
    ASSERT_TRUE(Read(std::string(c.row) + "\r\n")) << c.row;
    ASSERT_EQ(msg_.Profile.LevelCount, 3) << c.row;
    const tAscentLevel& L = msg_.Profile.Levels[1];
    EXPECT_NEAR(L.Pressure, c.pressure, 1e-4) << c.row;
    EXPECT_EQ(L.WindDir, 270) << c.row;
    EXPECT_EQ(L.WindSpeed, 3) << c.row;
    EXPECT_NEAR(L.Temp, 12.4, 1e-5) << c.row;
    EXPECT_EQ(L.Humidity, c.humidity) << c.row;
    EXPECT_NEAR(L.DewPoint, c.dewPoint, 1e-5) << c.row;
  }
}

TEST_F(SurfaceLayer, MissingMarksAndTheWindRule) {
  struct Case {
    const char* row;
    bool temp, wind, humidity;
    double dir, speed;
  } cases[] = {
      {"  5 998.2  0 270  12.4  85 2.1", true, true, true, 0, 0},      // calm
      {"  5 998.2  5   0  12.4  85 2.1", true, true, true, 360, 5},    // north
      {"  5 998.2  3 270 ///./  85 2.1", false, true, true, 270, 3},   // temperature lost
      {"  5 998.2 // ///  12.4  85 2.1", true, false, true, 0, 0},     // wind lost
      {"  5 998.2  3 270  12.4 /// //./", true, true, false, 270, 3},  // humidity lost
      {"  5 998.2  3 270  12.4  85 //./", true, true, false, 270, 3},  // depression lost
      {"  5 998.2        12.4  85 2.1", true, false, true, 0, 0},      // blank wind
      {"  5 998.2  3 270", false, true, false, 270, 3},                // row ends early
  };
  for (const auto& c : cases) {
    Profile({1000, 900});
    ASSERT_TRUE(Read(std::string(c.row) + "\n")) << c.row;
    ASSERT_EQ(msg_.Profile.LevelCount, 3) << c.row;
    const tAscentLevel& L = msg_.Profile.Levels[1];
    EXPECT_EQ(IsPresent(L.Temp), c.temp) << c.row;
    EXPECT_EQ(IsPresent(L.WindDir) && IsPresent(L.WindSpeed), c.wind) << c.row;
    EXPECT_EQ(IsPresent(L.WindDir), IsPresent(L.WindSpeed)) << c.row;
    // Humidity and dew point count as present only when the temperature is present too.
    EXPECT_EQ(IsPresent(L.Humidity) && IsPresent(L.DewPoint), c.humidity && c.temp) << c.row;
    if (c.wind) {
      EXPECT_EQ(L.WindDir, c.dir) << c.row;
      EXPECT_EQ(L.WindSpeed, c.speed) << c.row;
    }
  }
  EXPECT_TRUE(prompt_.Asked().empty());
}

TEST_F(SurfaceLayer, RowWithoutTemperatureAndWindIsSkippedSilently) {
  Profile({1000, 900});
  ASSERT_TRUE(
      Read("  5 998.2 // /// ///./  85 2.1\r\n\r\n   \r\n 10 990.0  3 270  12.0  85 2.1\r\n"));
  EXPECT_EQ(Pressures(), (std::vector<double>{1000, 990, 900}));
  EXPECT_TRUE(prompt_.Asked().empty());
}

TEST_F(SurfaceLayer, MergeByPressure) {
  Profile({1000, 950, 911.7, 850, 700});
  ASSERT_TRUE(
      Read("  5 990.0  3 270  12.0  85 2.1\n"
           " 10 950.0  3 270  11.0  85 2.1\n"   // the profile has it
           " 15 950.04  3 270  11.0  85 2.1\n"  // the same tenth: not inserted
           " 20 911.7  3 270  10.0  85 2.1\n"   // equal to a stored single
           " 25 900.0  3 270   9.0  85 2.1\n"
           " 30 600.0  3 270   5.0  85 2.1\n"  // above the profile: the end
           " 35 650.0  3 270   5.0  85 2.1\n"));
  EXPECT_EQ(Pressures(), (std::vector<double>{1000, 990, 950, 911.7, 900, 850, 700}));
  EXPECT_EQ(msg_.Profile.Levels[1].Sig, static_cast<uint32_t>(sigFixedHeight));
  EXPECT_EQ(msg_.Profile.Levels[2].Sig, static_cast<uint32_t>(sigStandard));
  // Row height 25 gives 250 + 147.4, stored as 397.
  EXPECT_EQ(msg_.Profile.Levels[4].Height, 397);
}

TEST_F(SurfaceLayer, RowsOutOfOrderGoWhereTheScanStands) {
  Profile({1000, 900, 800});
  ASSERT_TRUE(Read("  5 850.0  3 270  12.0  85 2.1\n 10 950.0  3 270  11.0  85 2.1\n"));
  // The 850 row goes in before 800. The 950 row is then placed where the scan stands, just before
  // 850, instead of between 1000 and 900.
  EXPECT_EQ(Pressures(), (std::vector<double>{1000, 900, 950, 850, 800}));
}

TEST_F(SurfaceLayer, EmptyOrFullProfileTakesNothing) {
  Profile({});
  EXPECT_TRUE(Read("  5 998.2  3 270  12.4  85 2.1\n"));
  EXPECT_EQ(msg_.Profile.LevelCount, 0);

  // A profile filled to kMaxLevels takes no further row, even one such as 999.85 that falls
  // between the first two levels.
  msg_.Profile.LevelCount = kMaxLevels;
  for (int i = 0; i < kMaxLevels; ++i)
    msg_.Profile.Levels[i].Pressure = static_cast<float>(1000 - i * 0.3);
  EXPECT_TRUE(Read("  5 999.85  3 270  12.4  85 2.1\n 10 999.5  3 270  12.4  85 2.1\n"));
  EXPECT_EQ(msg_.Profile.LevelCount, kMaxLevels);
  EXPECT_FLOAT_EQ(msg_.Profile.Levels[1].Pressure, 999.7f);
}

TEST_F(SurfaceLayer, HeaderMissing) {
  Profile({1000});
  const std::string path = dir_ / "5.3.2009-11.0.GLAYER";
  for (const std::string& body : {std::string("  5 998.2  3 270  12.4  85 2.1\n"), std::string(),
                                  std::string("\x01\xff\x00garbage\n", 12)}) {
    WriteTestFile(path, body);
    try {
      msg_.ReadSurfaceLayer(path);
      FAIL() << "no error";
    } catch (const EAeroError& e) {
      EXPECT_EQ(std::string(e.what()), path + txt(":Ошибка заголовка!"));
    }
  }
  try {
    msg_.ReadSurfaceLayer(dir_ / "none.GLAYER");
    FAIL() << "no error";
  } catch (const EAeroError& e) {
    EXPECT_EQ(std::string(e.what()), txt("!Ошибка ввода ПРИЗЕМНЫЙ!"));
  }
}

TEST_F(SurfaceLayer, UnreadableRowAsksTheOperator) {
  const std::string bad = "  5 99x.2  3 270  12.4  85 2.1";
  const std::string rows =
      " 10 990.0  3 270  12.0  85 2.1\n" + bad + "\n 20 980.0  3 270  11.0  85 2.1\n";
  struct Case {
    int answer;
    bool result;
    std::vector<double> pressures;
  } cases[] = {
      {1, true, {1000, 990, 980, 900}},  // go on with the next row
      {2, true, {1000, 990, 900}},       // stop, keep what was merged (also the close box)
      {3, false, {1000, 990, 900}},      // cancel
  };
  for (const auto& c : cases) {
    Profile({1000, 900});
    prompt_.Clear();
    prompt_.Answer(c.answer);
    EXPECT_EQ(Read(rows), c.result) << c.answer;
    EXPECT_EQ(Pressures(), c.pressures) << c.answer;
    // Only the bad row asks, so every answer leads to exactly one question.
    ASSERT_EQ(prompt_.Asked().size(), 1u);
    const TAskedQuestion& q = prompt_.Asked()[0];
    EXPECT_TRUE(q.multiButton);
    EXPECT_EQ(q.texts,
              (std::vector<std::string>{txt("Запрос ") + msg_.Ascent.SourceFile,
                                        txt("ПРИЗЕМНЫЙ СЛОЙ - ошибка чтения в строке:\r") + bad +
                                            txt("\rПродолжить ввод?"),
                                        txt("Продолжить"), txt("Прервать"), txt("Отменить")}));
    EXPECT_EQ(q.icon, 3);
    EXPECT_EQ(q.defaultButton, 1);
    EXPECT_EQ(q.cancelButton, 3);
  }
}

TEST_F(SurfaceLayer, UnreadableFieldsThatAsk) {
  for (const char* row : {"5   998.2  3 270  12.4  85 2.1",  // trailing blanks in the height
                          "    998.2  3 270  12.4  85 2.1",  // blank height
                          "  5        3 270  12.4  85 2.1",  // blank pressure
                          "  5 998.2  3 270  1x.4  85 2.1", "  5 998.2  3 2x0  12.4  85 2.1",
                          "  5 998.2  3 270  12.4  8x 2.1"}) {
    Profile({1000, 900});
    prompt_.Clear();
    prompt_.Answer(1);
    // With answer 1 the read goes on, but the bad row itself is not merged, so the count stays 2.
    EXPECT_TRUE(Read(std::string(row) + "\n")) << row;
    EXPECT_EQ(prompt_.Asked().size(), 1u) << row;
    EXPECT_EQ(msg_.Profile.LevelCount, 2) << row;
  }
}

TEST_F(SurfaceLayer, HostileInputEndsCleanly) {
  Profile({1000, 900});
  // A row of 100 000 characters: its columns are read, the rest ignored.
  const std::string longRow = "  5 998.2  3 270  12.4  85 2.1" + std::string(100000, 'x');
  EXPECT_TRUE(Read(longRow + "\n"));
  EXPECT_EQ(msg_.Profile.LevelCount, 3);
  EXPECT_NEAR(msg_.Profile.Levels[1].DewPoint, 10.3, 1e-5);
  EXPECT_TRUE(prompt_.Asked().empty());

  // Binary garbage after the header: every line is a question, never a crash.
  Profile({1000, 900});
  prompt_.Clear();
  std::string garbage;
  for (int i = 0; i < 2000; ++i) garbage += static_cast<char>((i * 37) % 256);
  // The garbage can raise many questions, so this prompt is built with TUnscripted::DefaultAnswer
  // instead of a fixed list of answers.
  TScriptedPrompt always(TScriptedPrompt::TUnscripted::DefaultAnswer);
  msg_.Prompt = &always;
  EXPECT_TRUE(Read(garbage));
  // The 2000 bytes split into many lines, and at most 20 of them may turn into levels.
  EXPECT_LE(msg_.Profile.LevelCount, 2 + 20);
  // Header only, and a truncated row.
  Profile({1000, 900});
  EXPECT_TRUE(Read(""));
  EXPECT_EQ(msg_.Profile.LevelCount, 2);
  // The depression column is cut to "2.", and the row is still merged as a third level.
  EXPECT_TRUE(Read("  5 998.2  3 270  12.4  85 2."));
  EXPECT_EQ(msg_.Profile.LevelCount, 3);
}

}  // namespace
