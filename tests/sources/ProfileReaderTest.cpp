// The profile file of systems 1, 3 and 5: the header, the columns that move
// with the time width, the wind speed and the humidity, the marks and the
// reader's questions and errors.
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/ScriptedPrompt.h"
#include "base/TextUtils.h"
#include "sources/UAZefMessage.h"

namespace {

// Pads on the left to the field width and never cuts a value longer than the width.
std::string Right(const std::string& s, size_t width) {
  return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}

// A data row: the time as given (its own width), then slant range 7,
// height 6, pressure 8, elevation 7, azimuth 7, direction 7, speed 6 (7 for
// 100 m/s and more), temperature 7, humidity 3 (4 for 100), depression 6.
std::string Row(const std::string& time, const std::vector<std::string>& f,
                const std::string& marks = "") {
  // With the time " 9.5" these widths give a 68-character row before CR LF, which the cut-file
  // cases count on.
  static const size_t widths[] = {7, 6, 8, 7, 7, 7, 6, 7, 3, 6};
  std::string row = time;
  for (size_t i = 0; i < f.size(); ++i) {
    size_t w = widths[i];
    double v = 0;
    // A speed of 100 or more and a humidity of exactly "100" each take one column more, shifting
    // every later field right.
    if (i == 6 && ParseReal(f[i], v) && v >= 100) ++w;
    if (i == 8 && f[i] == "100") ++w;
    row += Right(f[i], w);
  }
  // Marks follow the depression after a single blank.
  return row + (marks.empty() ? "" : " " + marks) + "\r\n";
}

std::string Header(const std::string& station = "27612", const std::string& heading = "SP",
                   const std::string& cloud = "26350") {
  // Ten lines: index, launch date, two blanks, cloud group, four blanks, then the column headings
  // ending in the given heading, which the reader expects to be SP.
  return txt("СИНОПТИЧЕСКИЙ ИНДЕКС: ") + station + "\r\n" +
         txt("ДАТА ВЫПУСКА: 05.03.2009 11:00\r\n") + "\r\n\r\n" + txt("ОБЛАЧНОСТЬ: ") + cloud +
         "\r\n\r\n\r\n\r\n\r\n" +
         txt("   ВРЕМЯ      D     H       P      E      A     DD    FF      T  U    DT ") +
         heading + "\r\n";
}

// The usual values of a row, to change one at a time.
std::vector<std::string> Values(const std::string& pressure = "850.0") {
  // Depression 3.0 against temperature 5.2 gives the dew point 2.2 that several tests check.
  return {"10000", "1500", pressure, "60.00", "90.00", "250.0", "12.0", "5.2", "70", "3.0"};
}

class Profile : public ::testing::Test {
 protected:
  // Station 27612 at 55° N, 37° E on system 1, loading the whole ascent; each Read rewrites the
  // .prof file beside the .info source and reads it again.
  Profile() {
    msg_.Ascent.SourceFile = dir_ / "5.3.2009-11.0.info";
    msg_.Station.StationInd = 27612;
    msg_.Station.StationLat = 55;
    msg_.Station.StationLon = 37;
    msg_.Station.SystemCode = 1;
    msg_.Product.PartI = false;
    msg_.Prompt = &prompt_;
  }
  bool Read(const std::string& rows, const std::string& header = Header()) {
    const std::string path = dir_ / "5.3.2009-11.0.prof";
    WriteTestFile(path, header + rows);
    TTextFile f;
    EXPECT_TRUE(f.Open(path));
    return msg_.ReadProfile(f);
  }
  std::string Error(const std::string& rows, const std::string& header = Header()) {
    return ErrorText([&] { Read(rows, header); });
  }
  const tAscentLevel& L(int i) const { return msg_.Profile.Levels[i]; }
  TTempDir dir_;
  TScriptedPrompt prompt_;
  TUAZefMessage msg_;
};

TEST_F(Profile, RowsBecomeLevels) {
  // The launch row has time 0, so it takes the surface mark with calm wind and no shift; its dew
  // point is 12.4 − 2.1 = 10.3.
  ASSERT_TRUE(
      Read(Row(" 0.0", {"0", "147", "1003.2", "90.00", "0.00", "0.0", "0.0", "12.4", "85", "2.1"}) +
           Row(" 9.5", Values())));
  EXPECT_EQ(msg_.Ascent.CloudGroup, "26350");
  EXPECT_FALSE(msg_.Ascent.CloudGroupInvalid);
  ASSERT_EQ(msg_.Profile.LevelCount, 2);
  // The launch row: surface, calm, at the station.
  EXPECT_EQ(L(0).Time, 0);
  EXPECT_EQ(L(0).Height, 147);
  EXPECT_FLOAT_EQ(L(0).Pressure, 1003.2f);
  EXPECT_EQ(L(0).WindDir, 0);
  EXPECT_EQ(L(0).WindSpeed, 0);
  EXPECT_FLOAT_EQ(L(0).DewPoint, 10.3f);
  EXPECT_NEAR(L(0).LatShift, 0, 1e-12);
  EXPECT_NEAR(L(0).LonShift, 0, 1e-12);
  EXPECT_EQ(L(0).Sig, sigSurface);
  // 10 km at 60 degrees to the east, on the 850 hPa standard level.
  EXPECT_FLOAT_EQ(L(1).Time, 9.5f);
  EXPECT_EQ(L(1).Height, 1500);
  EXPECT_EQ(L(1).WindDir, 250);
  EXPECT_EQ(L(1).WindSpeed, 12);
  EXPECT_FLOAT_EQ(L(1).Temp, 5.2f);
  EXPECT_EQ(L(1).Humidity, 70);
  EXPECT_FLOAT_EQ(L(1).DewPoint, 2.2f);
  // Slant range 10000 m at elevation 60° is 5000 m horizontal, and azimuth 90 places it east,
  // matching the destination-point numbers above.
  EXPECT_NEAR(L(1).LatShift, -0.00003, 0.000005);
  EXPECT_NEAR(L(1).LonShift, 0.07840, 0.000005);
  EXPECT_EQ(L(1).Sig, sigStandard);
  EXPECT_EQ(L(1).RejFlags, 0);
}

// The time field widens: 9.5, 10.0, 100.0.  A row with the point in none of
// columns 3 to 5 ends the detection and keeps the last width.
TEST_F(Profile, TimeWidthSwitchesAndSwitchesOff) {
  // Widths 4, 5 and 6 follow the decimal point; "  1234" has no point in columns 3 to 5, so width
  // 6 stays for " 99.5 " and "1300.5".
  ASSERT_TRUE(Read(Row(" 9.5", Values("925.0")) + Row(" 10.0", Values("/")) +
                   Row(" 100.0", Values("700.0")) + Row("  1234", Values("500.0")) +
                   Row(" 99.5 ", Values("450.0")) + Row("1300.5", Values("400.0"))));
  ASSERT_EQ(msg_.Profile.LevelCount, 6);
  const float times[] = {9.5f, 10.0f, 100.0f, 1234.0f, 99.5f, 1300.5f};
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(L(i).Time, times[i]) << i;
    EXPECT_EQ(L(i).Height, 1500) << i;
    EXPECT_FLOAT_EQ(L(i).Temp, 5.2f) << i;
    EXPECT_FLOAT_EQ(L(i).DewPoint, 2.2f) << i;
  }
  // A "/" pressure is missing and no standard level.
  EXPECT_TRUE(IsMissing(L(1).Pressure));
  EXPECT_EQ(L(1).Sig, 0u);
  EXPECT_EQ(L(0).Sig, sigStandard);
  EXPECT_EQ(L(2).Sig, sigStandard);
  EXPECT_EQ(L(3).Sig, sigStandard);
  // 450 hPa is not a standard level, while 925, 700, 500 and 400 are.
  EXPECT_EQ(L(4).Sig, 0u);
  EXPECT_EQ(L(5).Sig, sigStandard);
}

TEST_F(Profile, FastWindAndFullHumidityMoveTheColumns) {
  // Speed 105.0 takes seven columns and humidity 100 takes four; the second row returns to the
  // usual widths, and dew points are temperature minus 0.5.
  ASSERT_TRUE(Read(Row(" 9.5", {"10000", "9000", "300.0", "20.00", "80.00", "0.0", "105.0", "-50.1",
                                "100", "0.5"}) +
                   Row(" 9.6", {"10000", "9010", "299.0", "20.00", "80.00", "270.0", "99.0",
                                "-50.2", "99", "0.5"})));
  ASSERT_EQ(msg_.Profile.LevelCount, 2);
  // Direction 0 with speed 105 stays 0, unlike the 360 the wind rule gives at 5 m/s.
  EXPECT_EQ(L(0).WindDir, 0);  // kept as read
  EXPECT_EQ(L(0).WindSpeed, 105);
  EXPECT_FLOAT_EQ(L(0).Temp, -50.1f);
  EXPECT_EQ(L(0).Humidity, 100);
  EXPECT_FLOAT_EQ(L(0).DewPoint, -50.6f);
  EXPECT_EQ(L(0).Sig, sigStandard);
  EXPECT_EQ(L(1).WindSpeed, 99);
  EXPECT_FLOAT_EQ(L(1).Temp, -50.2f);
  EXPECT_EQ(L(1).Humidity, 99);
  EXPECT_FLOAT_EQ(L(1).DewPoint, -50.7f);
}

TEST_F(Profile, WindRule) {
  struct Case {
    const char *dir, *speed;
    double expDir, expSpeed;
  } cases[] = {{"250.0", "0.04", 0, 0.04},       {"0.3", "5.0", 360, 5},
               {"0.0", "5.0", 360, 5},           {"250.0", "-1.0", kMissing, kMissing},
               {"/", "5.0", kMissing, kMissing}, {"-5.0", "5.0", kMissing, kMissing}};
  for (const Case& c : cases) {
    auto v = Values();
    v[5] = c.dir;
    v[6] = c.speed;
    ASSERT_TRUE(Read(Row(" 9.5", v)));
    if (IsMissing(c.expDir)) {
      EXPECT_TRUE(IsMissing(L(0).WindDir)) << c.dir << " " << c.speed;
      EXPECT_TRUE(IsMissing(L(0).WindSpeed));
    } else {
      EXPECT_FLOAT_EQ(L(0).WindDir, static_cast<float>(c.expDir)) << c.dir << " " << c.speed;
      EXPECT_FLOAT_EQ(L(0).WindSpeed, static_cast<float>(c.expSpeed));
    }
  }
}

TEST_F(Profile, SmallDepressionOfDryColdAirIsMissing) {
  struct Case {
    const char *temp, *humidity, *depression;
    bool missing;
  } cases[] = {{"-45.0", "80", "0.0", true},  {"-30.0", "80", "0.0", false},
               {"-45.0", "95", "0.0", false}, {"-45.0", "/", "0.0", true},
               {"-45.0", "80", "0.1", false}, {"/", "80", "0.0", true}};
  for (const Case& c : cases) {
    auto v = Values();
    v[7] = c.temp;
    v[8] = c.humidity;
    v[9] = c.depression;
    ASSERT_TRUE(Read(Row(" 9.5", v)));
    EXPECT_EQ(IsMissing(L(0).DewPoint), c.missing)
        << c.temp << " " << c.humidity << " " << c.depression;
  }
}

TEST_F(Profile, Marks) {
  struct Case {
    const char* marks;
    uint32_t sig;
  } cases[] = {
      {"M TR DI", sigMaxWind | sigTropopause | sigSignificantWind1},
      {"dR", 0},
      {"D dR", 0},
      {"DI dR", sigSignificantWind1},
      {"D", sigSignificantWind1},
      {"V", sigSignificantWind2},
      {"V vR", 0},
      {"VI vR", sigSignificantWind2},
      {"U", sigSignificantHumidity},
      {"U uR", 0},
      {"UI uR", sigSignificantHumidity},
      {"T", sigSignificantTemp},
      {"TR", sigTropopause},
      {"TR T", sigTropopause | sigSignificantTemp},
      {"T tR", 0},
      {"TI tR", sigSignificantTemp},
      {"m tr di", 0},
  };
  for (const Case& c : cases) {
    // At 851 hPa no standard-level bit mixes into the expected marks.
    ASSERT_TRUE(Read(Row(" 9.5", Values("851.0"), c.marks)));
    EXPECT_EQ(L(0).Sig, c.sig) << c.marks;
  }
  // Marks are looked for only after the depression's columns.
  ASSERT_TRUE(Read(Row(" 9.5", Values("851.0")) + Row(" 9.6", Values("850.5"), "")));
  EXPECT_EQ(L(0).Sig, 0u);
}

TEST_F(Profile, PartIStopsBelowOneHundredHectopascals) {
  // With PartI set, the rows at 150, 100 and "/" hPa are kept and reading stops at 99.9, giving
  // three levels; without it all five are read and 50 hPa is standard.
  const std::string rows = Row(" 9.5", Values("150.0")) + Row(" 9.6", Values("100.0")) +
                           Row(" 9.7", Values("/")) + Row(" 9.8", Values("99.9")) +
                           Row(" 9.9", Values("50.0"));
  msg_.Product.PartI = true;
  ASSERT_TRUE(Read(rows));
  EXPECT_EQ(msg_.Profile.LevelCount, 3);
  EXPECT_EQ(L(1).Sig, sigStandard);
  msg_.Product.PartI = false;
  ASSERT_TRUE(Read(rows));
  EXPECT_EQ(msg_.Profile.LevelCount, 5);
  EXPECT_EQ(L(4).Sig, sigStandard);
}

TEST_F(Profile, Header) {
  // A different station index throws a question text, and an index holding a letter throws a
  // not-a-number error.
  EXPECT_EQ(Error(Row(" 9.5", Values()), Header("27613")), txt("Станция?"));
  EXPECT_NE(Error(Row(" 9.5", Values()), Header("276x2")).find(txt("не число")), std::string::npos);
  // Line 10 without "SP": false, nothing read.
  msg_.Profile.LevelCount = 7;
  EXPECT_FALSE(Read(Row(" 9.5", Values()), Header("27612", "ST")));
  EXPECT_TRUE(prompt_.Asked().empty());
  // The cloud group is checked.
  ASSERT_TRUE(Read(Row(" 9.5", Values()), Header("27612", "SP", "0////")));
  EXPECT_EQ(msg_.Ascent.CloudGroup, "0////");
  EXPECT_TRUE(msg_.Ascent.CloudGroupInvalid);
}

TEST_F(Profile, UnreadableRowIsAsked) {
  auto bad = Values();
  bad[1] = "15x0";
  const std::string badRow = Row(" 9.6", bad);
  // A trailing blank makes an integer field unreadable too.
  auto trailing = Values();
  trailing[0] = "10000 ";
  const std::string rows =
      Row(" 9.5", Values()) + badRow + Row(" 9.7", trailing) + Row(" 9.8", Values("840.0"));
  struct Case {
    int answer;
    bool result;
    int levels;
    size_t questions;
  } cases[] = {{1, true, 2, 2}, {2, true, 1, 1}, {3, false, 1, 1}};
  for (const Case& c : cases) {
    prompt_.Clear();
    prompt_.Answer(c.answer).Answer(c.answer);
    EXPECT_EQ(Read(rows), c.result) << c.answer;
    EXPECT_EQ(msg_.Profile.LevelCount, c.levels) << c.answer;
    ASSERT_EQ(prompt_.Asked().size(), c.questions);
    const TAskedQuestion& q = prompt_.Asked()[0];
    // The question shows the row without its CR LF, with the title naming the source file and
    // three buttons: the first is the default and the third cancels.
    EXPECT_EQ(q.texts, (std::vector<std::string>{
                           txt("Запрос ") + msg_.Ascent.SourceFile,
                           txt("PROF - ошибка чтения:\r") + badRow.substr(0, badRow.size() - 2) +
                               txt("\rПродолжить ввод?"),
                           txt("Продолжить"), txt("Прервать"), txt("Отменить")}));
    EXPECT_EQ(q.icon, 3);
    EXPECT_EQ(q.defaultButton, 1);
    EXPECT_EQ(q.cancelButton, 3);
  }
}

TEST_F(Profile, ShortRowsEndTheLoad) {
  const std::string full = Row(" 9.5", Values());
  // A blank line, a row cut to 62 characters, and a nine-field row of 63 characters that has no
  // depression all throw an error headed by the PROF prefix, and none of them ask a question.
  for (const std::string& rows : {full + "\r\n" + full, full + full.substr(0, 62) + "\r\n",

                                  // 63 characters: one short once the speed takes its column
                                  Row(" 9.5", {"10000", "1500", "300.0", "20.00", "80.00", "10.0",
                                               "105.0", "-50.1", "70"})}) {
    const std::string e = Error(rows);
    EXPECT_EQ(e.rfind(txt("PROF -ошибка:"), 0), 0u) << e;
    EXPECT_GT(e.size(), txt("PROF -ошибка:").size());
  }
  EXPECT_TRUE(prompt_.Asked().empty());
}

// A file cut short (still being written, or a copy cut off) is refused
// naming the file and the line: an empty file or a header that ends early
// used to give "'' - не число" or nothing at all, and a last row cut inside
// its numbers was read as a level.
TEST_F(Profile, AFileCutShortIsRefusedNamingIt) {
  const std::string path = DisplayPath(dir_ / "5.3.2009-11.0.prof");
  const std::string header = Header();
  const std::string row = Row(" 9.5", Values());  // 68 characters and CR LF
  ASSERT_EQ(row.size(), 70u);
  struct Case {
    std::string header, rows, expected;
  } cases[] = {
      {"", "", path + txt(": файл пуст")},
      {header.substr(0, 50), "", txt("Файл ") + path + txt(" оборван: заголовок короче 10 строк")},
      {header.substr(0, header.rfind("\r\n", header.size() - 3) + 2), "",
       txt("Файл ") + path + txt(" оборван: заголовок короче 10 строк")},
      {header.substr(0, header.size() - 2), "",
       txt("Файл ") + path + txt(" оборван: строка 10 заголовка не дописана")},
      {header, row + row.substr(0, 66),
       txt("PROF -ошибка:") + path + txt(": строка 12 короче 68 символов")},
      {header, row.substr(0, 40),
       txt("PROF -ошибка:") + path + txt(": строка 11 короче 63 символов")},
      // Marks without a line end may have lost letters.
      {header, row + Row(" 9.6", Values(), "TR").substr(0, 71),
       txt("PROF -ошибка:") + path + txt(": строка 12 с отметками не дописана (нет конца строки)")},
      {txt("СИНОПТИЧЕСКИЙ ИНДЕКС: \r\n") + header.substr(header.find('\n') + 1), row,
       path + txt(", строка 1, индекс станции: '' - не число")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Cp1251ToUtf8(c.expected));
    EXPECT_EQ(Error(c.rows, c.header), c.expected);
  }
  // A last row that holds all its numbers is whole, line end or not.
  ASSERT_TRUE(Read(row + row.substr(0, 68)));
  EXPECT_EQ(msg_.Profile.LevelCount, 2);
  EXPECT_TRUE(prompt_.Asked().empty());
}

TEST_F(Profile, GarbageGivesAClearTextOrQuestion) {
  std::string garbage;
  // The pseudo-random bytes and the 100000-digit line need only end in a return or in an
  // EAeroError with text; the unscripted prompt answers any question with its default.
  for (int i = 0; i < 20000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  msg_.Prompt = &prompt;
  try {
    Read(garbage);
  } catch (const EAeroError& e) {
    EXPECT_FALSE(std::string(e.what()).empty());
  }
  try {
    Read(std::string(100000, '9') + "\r\n");
  } catch (const EAeroError& e) {
    EXPECT_FALSE(std::string(e.what()).empty());
  }
}

}  // namespace
