// The TAE-3 table in forms A and B, with the special wind points of form A.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/ScriptedPrompt.h"
#include "base/TextUtils.h"
#include "sources/UAZefMessage.h"

namespace {

std::string Pad(std::string s, size_t width) {
  s.resize(std::max(width, s.size()), ' ');
  return s;
}
std::string Right(const std::string& s, size_t width) {
  return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}
// Form A: marks 1-3, height 4-9 (km), pressure 10-16, temperature 17-22, R.
std::string RowA(const std::string& marks, const std::string& h, const std::string& p,
                 const std::string& t, const std::string& rest) {
  return Pad(txt(marks), 3) + Right(h, 6) + Right(p, 7) + Right(t, 6) + rest;
}
// Form B: marks 1-7, height 8-13, pressure 14-21, temperature 22-28, R.
std::string RowB(const std::string& marks, const std::string& h, const std::string& p,
                 const std::string& t, const std::string& rest) {
  return Pad(txt(marks), 7) + Right(h, 6) + Right(p, 8) + Right(t, 7) + rest;
}

const std::string kHeaderA =
    txt("        АЭРОЛОГИЧЕСКАЯ ТАБЛИЦА ТАЭ-3\r\n\r\n"
        "   СИНОПТИЧЕСКИЙ ИНДЕКС СТАНЦИИ 27612\r\n"
        "ОБЛАЧНОСТЬ: 26350\r\n"
        "\r\n      H      P     T    U    D    V    DT\r\n");
const std::string kHeaderB =
    txt("        АЭРОЛОГИЧЕСКАЯ ТАБЛИЦА ТАЭ-3\r\n"
        "СИНОПТИЧЕСКИЙ ИНДЕКС СТАНЦИИ: 27612\r\n"
        "ОБЛАЧНОСТЬ: 9////\r\n"
        "          H       P       T      U     D    V      DT\r\n");

// A surface row and the rows of the edge cases, form A.
const std::string kSurfaceA = RowA("", "0.147", "1011.1", "-9.5", " 56 310    2  7.2");

class TAE3 : public ::testing::Test {
 protected:
  TAE3() {
    msg_.Ascent.SourceFile = dir_ / "5.3.2009-11.0.info";
    msg_.Station.StationInd = 27612;
    msg_.Prompt = &prompt_;
  }
  void SPoints(const std::string& text) { WriteTestFile(dir_ / "5.3.2009-11.0.SPoints", text); }
  bool Read(TTAE3Form form, const std::string& rows, const std::string* header = nullptr) {
    const std::string path = dir_ / "5.3.2009-11.0.tae3";
    WriteTestFile(path, (header ? *header : form == TTAE3Form::A ? kHeaderA : kHeaderB) + rows);
    TTextFile f;
    EXPECT_TRUE(f.Open(path));
    msg_.Profile.LevelCount = 0;
    return msg_.ReadTAE3(form, f);
  }
  std::string ErrorOf(TTAE3Form form, const std::string& rows,
                      const std::string* header = nullptr) {
    return ErrorText([&] { Read(form, rows, header); });
  }
  const tAscentLevel& L(int i) const { return msg_.Profile.Levels[i]; }
  TTempDir dir_;
  TUAZefMessage msg_;
  TScriptedPrompt prompt_;
};

TEST_F(TAE3, FormARowOfTheTable) {
  SPoints("1\r\n   3000  1.0\r\n2\r\n    147  0.0\r\n   5000 2.0\r\n");
  ASSERT_TRUE(
      Read(TTAE3Form::A,
           kSurfaceA + "\r\n" + RowA("T", "1.500", "850.0", "5.2", " 70 250   12  3.0") + "\r\n"));
  ASSERT_EQ(msg_.Profile.LevelCount, 2);
  EXPECT_EQ(msg_.Ascent.CloudGroup, "26350");
  EXPECT_FALSE(msg_.Ascent.CloudGroupInvalid);
  EXPECT_EQ(L(0).Sig, 0x1E1u);  // the surface
  EXPECT_FLOAT_EQ(L(0).Height, 147);
  const tAscentLevel& l = L(1);
  EXPECT_FLOAT_EQ(l.Height, 1500);
  EXPECT_FLOAT_EQ(l.Pressure, 850);
  EXPECT_FLOAT_EQ(l.Temp, 5.2f);
  EXPECT_FLOAT_EQ(l.Humidity, 70);
  EXPECT_EQ(l.WindDir, 250);
  EXPECT_EQ(l.WindSpeed, 12);
  EXPECT_NEAR(l.DewPoint, 2.2, 1e-5);
  EXPECT_EQ(l.Sig, static_cast<uint32_t>(sigSignificantTemp | sigStandard | sigFixedHeight));
  EXPECT_TRUE(IsMissing(l.Time));
  EXPECT_TRUE(IsMissing(l.LatShift));
  EXPECT_TRUE(IsMissing(l.LonShift));
  EXPECT_TRUE(prompt_.Asked().empty());
}

TEST_F(TAE3, FormAFieldsOfR) {
  SPoints("0\n0\n");
  struct Case {
    const char* rest;
    double humidity, dir, speed, dewPoint;  // -1: missing
  } cases[] = {
      {" 70 250   12  3.0", 70, 250, 12, 2.2},
      {" 100 250   12  0.0", 100, 250, 12, 5.2},  // 100 % moves the rest one place
      {" 70   0   12  3.0", 70, 360, 12, 2.2},    // north
      {" 70 250    0  3.0", 70, 0, 0, 2.2},       // calm
      {" 70          3.0", 70, -1, -1, 2.2},      // wind not given
      {"    250   12", -1, 250, 12, -1},
      {"", -1, -1, -1, -1},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Read(TTAE3Form::A, RowA("", "1.600", "840.0", "5.2", c.rest) + "\n")) << c.rest;
    ASSERT_EQ(msg_.Profile.LevelCount, 1) << c.rest;
    auto check = [&](double actual, double expected, const char* what) {
      if (expected == -1) EXPECT_TRUE(IsMissing(actual)) << c.rest << " " << what;
      else EXPECT_NEAR(actual, expected, 1e-5) << c.rest << " " << what;
    };
    check(L(0).Humidity, c.humidity, "humidity");
    check(L(0).WindDir, c.dir, "direction");
    check(L(0).WindSpeed, c.speed, "speed");
    check(L(0).DewPoint, c.dewPoint, "dew point");
    EXPECT_EQ(L(0).Sig, 0x180u) << c.rest;  // nothing else: a special wind point
  }
}

TEST_F(TAE3, FormADropsRowsWithoutPressureAndAsksForSlashes) {
  SPoints("0\n0\n");
  prompt_.Answer(1);
  ASSERT_TRUE(Read(TTAE3Form::A, RowA("", "1.600", "", "5.2", " 70 250   12  3.0") + "\n" +
                                     RowA("", "1.700", "-5.0", "5.2", " 70 250   12  3.0") + "\n" +
                                     RowA("", "1.800", "820.0", "5/2", " 70 250   12  3.0") + "\n" +
                                     RowA("", "1.900", "810.0", "4.0", " 70 250   12  3.0") +
                                     "\n"));
  ASSERT_EQ(msg_.Profile.LevelCount, 1);
  EXPECT_FLOAT_EQ(L(0).Pressure, 810);
  ASSERT_EQ(prompt_.Asked().size(), 1u);
  EXPECT_EQ(prompt_.Asked()[0].texts[1],
            txt("ТАЭ-3 - ошибка чтения в строке:\r") +
                RowA("", "1.800", "820.0", "5/2", " 70 250   12  3.0") + txt("\rПродолжить ввод?"));
}

// A row longer than any the table holds (here its wind pushed 100 000
// columns out) is an unreadable row, put to the operator, not read for its
// first part with the wind lost; trailing blanks alone are harmless.
TEST_F(TAE3, AnOverLongRowIsUnreadable) {
  const std::string pad(100000, ' ');
  struct Case {
    TTAE3Form form;
    std::string longRow, blankRow;
  } const cases[] = {
      {TTAE3Form::A, RowA("", "1.500", "850.0", "5.2", " 70" + pad + "250   12  3.0"),
       RowA("", "1.600", "840.0", "5.2", " 70 250   12  3.0" + pad)},
      {TTAE3Form::B, RowB("", "1.500", "850.0", "5.2", "  070" + pad + "  250   12    3.0"),
       RowB("", "1.600", "840.0", "5.2", "  070  250   12    3.0" + pad)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form == TTAE3Form::A ? "A" : "B");
    SPoints("0\n0\n");
    prompt_.Clear();
    prompt_.Answer(1);  // "Продолжить"
    ASSERT_TRUE(Read(c.form, c.longRow + "\r\n" + c.blankRow + "\r\n"));
    ASSERT_EQ(prompt_.Asked().size(), 1u);
    EXPECT_EQ(prompt_.Asked()[0].texts[1].rfind(txt("ТАЭ-3 - ошибка чтения в строке:\r"), 0), 0u);
    ASSERT_EQ(msg_.Profile.LevelCount, 1);
    EXPECT_FLOAT_EQ(L(0).Pressure, 840);
    EXPECT_FLOAT_EQ(L(0).WindDir, 250);
    EXPECT_FLOAT_EQ(L(0).WindSpeed, 12);
  }
}

TEST_F(TAE3, UnreadableRowQuestionHasThreeAnswers) {
  SPoints("0\n0\n");
  const std::string rows = RowA("", "1.600", "840.0", "5.2", "") + "\n" +
                           RowA("", "1.700", "83x.0", "5.2", "") + "\n" +
                           RowA("", "1.800", "820.0", "5.2", "") + "\n";
  struct Case {
    int answer;
    bool result;
    int levels;
  } cases[] = {{1, true, 2}, {2, true, 1}, {3, false, 1}};
  for (const auto& c : cases) {
    prompt_.Clear();
    prompt_.Answer(c.answer);
    EXPECT_EQ(Read(TTAE3Form::A, rows), c.result) << c.answer;
    EXPECT_EQ(msg_.Profile.LevelCount, c.levels) << c.answer;
    ASSERT_EQ(prompt_.Asked().size(), 1u);
    const TAskedQuestion& q = prompt_.Asked()[0];
    EXPECT_EQ(q.texts[0], txt("Запрос ") + msg_.Ascent.SourceFile);
    EXPECT_EQ(std::vector<std::string>(q.texts.begin() + 2, q.texts.end()),
              (std::vector<std::string>{txt("Продолжить"), txt("Прервать"), txt("Отменить")}));
    EXPECT_EQ(q.icon, 3);
    EXPECT_EQ(q.defaultButton, 1);
    EXPECT_EQ(q.cancelButton, 3);
  }
}

TEST_F(TAE3, PartIStopsBelowOneHundredHectopascals) {
  SPoints("0\n0\n");
  const std::string rows = RowA("", "16.000", "100.0", "-60.0", "") + "\n" +
                           RowA("", "17.000", "99.9", "-60.0", "") + "\n" +
                           RowA("", "18.000", "80.0", "-60.0", "") + "\n";
  msg_.Product.PartI = true;
  ASSERT_TRUE(Read(TTAE3Form::A, rows));
  EXPECT_EQ(msg_.Profile.LevelCount, 1);
  msg_.Product.PartI = false;
  ASSERT_TRUE(Read(TTAE3Form::A, rows));
  EXPECT_EQ(msg_.Profile.LevelCount, 3);
  EXPECT_EQ(L(0).Sig, static_cast<uint32_t>(sigStandard | sigFixedHeight));
}

TEST_F(TAE3, MissingSpecialPointsFile) {
  const std::string rows = kSurfaceA + "\n" +
                           RowA("U", "0.300", "990.0", "-9.0", " 60 300    3  6.0") + "\n" +
                           RowA("", "0.400", "980.0", "-9.0", " 60 300    3  6.0") + "\n";
  prompt_.Answer(1);
  ASSERT_TRUE(Read(TTAE3Form::A, rows));
  ASSERT_EQ(msg_.Profile.LevelCount, 3);
  EXPECT_EQ(L(0).Sig, 0x180u);  // no surface without the direction points
  EXPECT_EQ(L(1).Sig, static_cast<uint32_t>(sigSignificantHumidity));
  EXPECT_EQ(L(2).Sig, 0x180u);
  const TAskedQuestion& q = prompt_.Asked().at(0);
  EXPECT_EQ(q.texts, (std::vector<std::string>{
                         txt("Запрос ") + msg_.Ascent.SourceFile,
                         txt("Нет файла особых точек SPoints!\rОсобые точки ветра могут быть "
                             "учтены не полностью"),
                         txt("Продолжить"), txt("Отменить формирование BUFR")}));
  EXPECT_EQ(q.icon, 3);
  EXPECT_EQ(q.defaultButton, 2);
  EXPECT_EQ(q.cancelButton, 0);
  prompt_.Clear();
  prompt_.Answer(2);  // "Отменить формирование BUFR", also the close box
  EXPECT_FALSE(Read(TTAE3Form::A, rows));
  EXPECT_EQ(msg_.Profile.LevelCount, 0);
}

TEST_F(TAE3, SpecialPointsGiveTheWindBits) {
  SPoints(" 2   speed\r\n 300 5.0\r\n  500.4 7\r\n3\r\n147 0\r\n400 1\r\n500 2\r\n");
  const std::string rows = kSurfaceA + "\n" +
                           RowA("", "0.300", "990.0", "-9.0", " 60 300    3  6.0") + "\n" +
                           RowA("", "0.350", "985.0", "-9.0", " 60 300    3  6.0") + "\n" +
                           RowA("", "0.400", "980.0", "-9.0", " 60 300    3  6.0") + "\n" +
                           RowA("", "0.500", "970.0", "-9.0", " 60 300    3  6.0") + "\n";
  ASSERT_TRUE(Read(TTAE3Form::A, rows));
  ASSERT_EQ(msg_.Profile.LevelCount, 5);
  EXPECT_EQ(L(0).Sig, 0x1E1u);
  EXPECT_EQ(L(1).Sig, static_cast<uint32_t>(sigSignificantWind1));  // speed point, not 0x180
  EXPECT_EQ(L(2).Sig, 0x180u);                                      // a plain row
  EXPECT_EQ(L(3).Sig, static_cast<uint32_t>(sigSignificantWind2));  // direction point
  EXPECT_EQ(L(4).Sig,
            static_cast<uint32_t>(sigSignificantWind1 | sigSignificantWind2 | sigFixedHeight));
}

TEST_F(TAE3, SpecialPointsThatCannotBeRead) {
  const std::string rows = kSurfaceA + "\n";
  struct Case {
    const char* file;
    const char* what;
  } cases[] = {
      {"x\n", "скорости ветра(0)"},
      {"1\n100 1\n2\n147 0\n200 zz\n", "направления ветра(2)"},
      {"1\n100\n", nullptr},  // a short file keeps what was read
      {"2\n100 1\n", nullptr},
  };
  for (const auto& c : cases) {
    SPoints(c.file);
    prompt_.Clear();
    if (c.what) {
      prompt_.Answer(1);  // "Перейти к ТАЭ-3": read the table without points
      ASSERT_TRUE(Read(TTAE3Form::A, rows)) << c.file;
      ASSERT_EQ(prompt_.Asked().size(), 1u) << c.file;
      const TAskedQuestion& q = prompt_.Asked()[0];
      EXPECT_EQ(q.texts[1], txt("SPoints - ошибка особых точек ") + txt(c.what) +
                                txt("\rПерейти к вводу ТАЭ-3?"));
      EXPECT_EQ(
          std::vector<std::string>(q.texts.begin() + 2, q.texts.end()),
          (std::vector<std::string>{txt("Перейти к ТАЭ-3"), txt("Отменить формирование BUFR")}));
      EXPECT_EQ(q.defaultButton, 1);
      EXPECT_EQ(q.cancelButton, 2);
      EXPECT_EQ(L(0).Sig, 0x180u);  // lists emptied: no surface
      prompt_.Clear();
      prompt_.Answer(2);
      EXPECT_FALSE(Read(TTAE3Form::A, rows)) << c.file;
    } else {
      ASSERT_TRUE(Read(TTAE3Form::A, rows)) << c.file;
      EXPECT_TRUE(prompt_.Asked().empty()) << c.file;
    }
  }
}

// The header's errors name the table file (not the ascent's .info) and
// what is wrong with it: an empty or foreign file used to read as a fault
// of the .info.
TEST_F(TAE3, HeaderErrors) {
  SPoints("0\n0\n");
  const std::string info = msg_.Ascent.SourceFile;
  const std::string table = DisplayPath(dir_ / "5.3.2009-11.0.tae3");
  const std::string headerError = table + txt(":Ошибка заголовка! ");
  const std::string empty;
  EXPECT_EQ(ErrorOf(TTAE3Form::A, "", &empty), headerError + txt("Файл пуст"));
  EXPECT_EQ(ErrorOf(TTAE3Form::B, "", &empty), headerError + txt("Файл пуст"));
  const std::string noStation = txt("ОБЛАЧНОСТЬ: 26350\r\n      H      P     T\r\n") + kSurfaceA;
  EXPECT_EQ(ErrorOf(TTAE3Form::A, "", &noStation),
            headerError + txt("Нет строки \"СИНОПТИЧЕСКИЙ ИНДЕКС СТАНЦИИ\""));
  const std::string noHeading = txt("СИНОПТИЧЕСКИЙ ИНДЕКС СТАНЦИИ 27612\r\nОБЛАЧНОСТЬ: 26350\r\n");
  EXPECT_EQ(ErrorOf(TTAE3Form::A, kSurfaceA, &noHeading),
            headerError + txt("Нет заголовка столбцов \"H      P     T\""));
  // Form B's heading has wider gaps: a form-A heading is no heading for it.
  const std::string headingA = txt("СИНОПТИЧЕСКИЙ ИНДЕКС СТАНЦИИ: 27612\r\nОБЛАЧНОСТЬ: 26350\r\n") +
                               "      H      P     T    U    D    V    DT\r\n";
  EXPECT_EQ(ErrorOf(TTAE3Form::B, "", &headingA),
            headerError + txt("Нет заголовка столбцов \"H       P       T\""));
  msg_.Station.StationInd = 27613;
  EXPECT_EQ(ErrorOf(TTAE3Form::A, kSurfaceA), info + txt(":Не та станция!"));
  // An index that is no number, or none at all, names the file and the line.
  const std::string badIndex = txt("\r\nСИНОПТИЧЕСКИЙ ИНДЕКС СТАНЦИИ 27x12\r\n");
  const std::string e = ErrorOf(TTAE3Form::A, "", &badIndex);
  EXPECT_EQ(e, table + txt(", строка 2, индекс станции: '27x12' - не число"));
  const std::string noIndex = txt("СИНОПТИЧЕСКИЙ ИНДЕКС СТАНЦИИ\r\n");
  EXPECT_EQ(ErrorOf(TTAE3Form::A, "", &noIndex),
            table + txt(", строка 1, индекс станции: '' - не число"));
  // Form B reads the index from column 31.
  msg_.Station.StationInd = 27612;
  EXPECT_EQ(ErrorOf(TTAE3Form::B, ""), "");
  EXPECT_EQ(msg_.Ascent.CloudGroup, "9////");
  EXPECT_FALSE(msg_.Ascent.CloudGroupInvalid);
}

TEST_F(TAE3, CloudLineWithoutColon) {
  SPoints("0\n0\n");
  const std::string header =
      txt("СИНОПТИЧЕСКИЙ ИНДЕКС СТАНЦИИ 27612\r\n") + "x0////\r\n      H      P     T\r\n";
  ASSERT_TRUE(Read(TTAE3Form::A, "", &header));
  EXPECT_EQ(msg_.Ascent.CloudGroup, "0////");
  EXPECT_TRUE(msg_.Ascent.CloudGroupInvalid);
}

TEST_F(TAE3, FormBRows) {
  msg_.Product.PartI = false;
  const std::string rows =
      RowB("", "0.147", "1011.1", "-9.5", "  056    /    /    7.2") + "\n" +  // surface, no wind
      RowB("ИП", "0.830", "925.0", "-12.7", "  069  322    4    4.5") + "\n" +
      RowB("T", "1.000", "903.5", "-14/2", "  070  315    3    4.3") + "\n" +  // slash: missing
      RowB("U", "1.100", "900.0", "-14.0", "  070  315  350    4.3") + "\n" +  // speed > 300
      RowB("", "1.200", "890.0", "-14.0", "  070  315   12    4.31") + "\n" +  // 23rd a digit
      RowB("НГ", "0.800", "100000", "-15.0", "  070  315   12    4.3") + "\n" +
      RowB("", "1.300", "880.0", "-15.0", "  / 315   12     4.3") + "\n" +  // humidity lost
      RowB("", "1.400", "", "", "") + "\n" +                                // empty R, no pressure
      RowB("", "-0.600", "", "-15.0", "  070  315   12    4.3") + "\n" +  // no pressure, low height
      RowB("", "2.000", "", "-15.0", "  070  315   12    4.3") + "\n" +   // no pressure, R: kept
      RowB("", "3.000", "700.0", "", "") + "\n";                          // empty R: kept
  ASSERT_TRUE(Read(TTAE3Form::B, rows));
  ASSERT_EQ(msg_.Profile.LevelCount, 9);
  EXPECT_EQ(L(0).Sig, 0x1E1u);
  EXPECT_EQ(L(0).WindDir, 0);  // the surface without wind is calm
  EXPECT_EQ(L(0).WindSpeed, 0);
  EXPECT_FLOAT_EQ(L(0).Humidity, 56);
  EXPECT_EQ(L(1).Sig, static_cast<uint32_t>(sigStandard));
  EXPECT_EQ(L(1).WindDir, 322);
  EXPECT_NEAR(L(1).DewPoint, -17.2, 1e-5);
  EXPECT_TRUE(IsMissing(L(2).Temp));
  EXPECT_TRUE(IsMissing(L(2).DewPoint));
  EXPECT_EQ(L(2).Sig, static_cast<uint32_t>(sigSignificantTemp | sigFixedHeight));
  EXPECT_TRUE(IsMissing(L(3).WindSpeed));
  EXPECT_TRUE(IsMissing(L(3).WindDir));
  EXPECT_EQ(L(3).Sig, static_cast<uint32_t>(sigSignificantHumidity));
  EXPECT_TRUE(IsMissing(L(4).WindSpeed));
  EXPECT_EQ(L(5).Height, -300);  // 100000 hPa above 500 m: 500 - H
  EXPECT_EQ(L(5).Sig, static_cast<uint32_t>(sigTropopause));
  EXPECT_TRUE(IsMissing(L(6).Humidity));
  EXPECT_EQ(L(6).WindDir, 315);
  EXPECT_EQ(L(6).WindSpeed, 12);
  EXPECT_NEAR(L(6).DewPoint, -19.3, 1e-5);
  EXPECT_TRUE(IsMissing(L(7).Pressure));
  EXPECT_FLOAT_EQ(L(7).Height, 2000);
  EXPECT_EQ(L(7).Sig, static_cast<uint32_t>(sigFixedHeight));
  EXPECT_FLOAT_EQ(L(8).Pressure, 700);
  EXPECT_TRUE(IsMissing(L(8).Temp));
  EXPECT_EQ(L(8).Sig, static_cast<uint32_t>(sigFixedHeight));  // no standard table in form B
  // With PartI a missing pressure counts as below 100 hPa.
  msg_.Product.PartI = true;
  ASSERT_TRUE(Read(TTAE3Form::B, rows));
  EXPECT_EQ(msg_.Profile.LevelCount, 7);
}

// Values after the temperature too short to read end the load, saying
// which row and what it holds.
TEST_F(TAE3, ShortRIsAnErrorNamingTheRow) {
  SPoints("0\n0\n");
  struct {
    TTAE3Form form;
    std::string row, rest;
  } const cases[] = {
      {TTAE3Form::A, RowA("", "1.600", "840.0", "5.2", " 70"), " 70"},
      {TTAE3Form::B, RowB("", "1.600", "840.0", "5.2", "  07"), "  07"},
  };
  for (const auto& c : cases) {
    const std::string error = ErrorOf(c.form, c.row + "\n");
    EXPECT_EQ(error.rfind(txt("ТАЭ-3 -ошибка:строка "), 0), 0u) << error;
    EXPECT_NE(error.find(txt(": после температуры только \"") + c.rest + "\""), std::string::npos)
        << error;
  }
  EXPECT_EQ(ErrorOf(TTAE3Form::B, RowB("", "1.600", "840.0", "5.2", "  070") + "\n"), "");
}

// A last row without its line end, shorter than a row of the table, is a
// file still being written or a copy cut short: the load stops naming the
// file and the line.  It used to become a level (a height or pressure cut to
// its first digits).  A last row that holds all its columns is whole.
TEST_F(TAE3, ACutLastRowEndsTheLoadNamingFileAndLine) {
  SPoints("0\n0\n");
  const std::string table = DisplayPath(dir_ / "5.3.2009-11.0.tae3");
  const std::string rowA = RowA("T", "1.500", "850.0", "5.2", " 70 250   12  3.0");
  const std::string rowA100 = RowA("", "1.600", "840.0", "5.0", " 100 250   12  0.0");
  const std::string rowB = RowB("", "1.600", "840.0", "5.2", "  070  250   12    3.0");
  ASSERT_EQ(rowA.size(), 39u);
  ASSERT_EQ(rowA100.size(), 40u);
  ASSERT_EQ(rowB.size(), 50u);
  const std::string lastA = kSurfaceA + "\r\n";
  const std::string lastB = RowB("", "0.147", "1011.1", "-9.5", "  056  310    2    7.2") + "\r\n";
  struct Case {
    TTAE3Form form;
    std::string rows;
    int line;      // 0: read whole
    size_t width;  // of a row of the table
  } cases[] = {
      {TTAE3Form::A, lastA + rowA.substr(0, 12), 8, 39},  // inside the pressure
      {TTAE3Form::A, lastA + rowA.substr(0, 20), 8, 39},  // inside the temperature
      {TTAE3Form::A, lastA + rowA.substr(0, 22), 8, 39},  // before the rest
      {TTAE3Form::A, lastA + rowA.substr(0, 38), 8, 39},  // inside the depression
      {TTAE3Form::A, lastA + rowA100.substr(0, 39), 8, 40},
      {TTAE3Form::A, lastA + rowA, 0, 0},
      {TTAE3Form::A, lastA + rowA100, 0, 0},
      {TTAE3Form::A, lastA + rowA + "\r", 0, 0},
      {TTAE3Form::A, lastA + rowA + "\r\n   ", 0, 0},  // a blank last line
      // Without its rest the row's width is that of an unshifted one.
      {TTAE3Form::B, lastB + rowB.substr(0, 17), 6, 49},
      {TTAE3Form::B, lastB + rowB.substr(0, 46), 6, 50},
      {TTAE3Form::B, lastB + rowB, 0, 0},
  };
  TScriptedPrompt always(TScriptedPrompt::TUnscripted::DefaultAnswer);
  msg_.Prompt = &always;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows.substr(c.rows.find('\n') + 1));
    const std::string e = ErrorOf(c.form, c.rows);
    if (c.line == 0) {
      EXPECT_EQ(e, "");
      EXPECT_EQ(msg_.Profile.LevelCount, 2);
    } else {
      const size_t length = TrimRight(c.rows.substr(c.rows.find('\n') + 1)).size();
      EXPECT_EQ(e, txt("Файл ") + table + txt(" оборван: строка ") + std::to_string(c.line) +
                       txt(" короче строки таблицы (") + std::to_string(length) +
                       txt(" знаков из ") + std::to_string(c.width) + ")");
    }
  }
}

TEST_F(TAE3, HostileInputEndsCleanly) {
  SPoints("0\n0\n");
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
  EXPECT_EQ(ErrorOf(TTAE3Form::A, "", &garbage)
                .rfind(DisplayPath(dir_ / "5.3.2009-11.0.tae3") + txt(":Ошибка заголовка! "), 0),
            0u);
  // Garbage rows after a good header: questions, no crash.
  TScriptedPrompt always(TScriptedPrompt::TUnscripted::DefaultAnswer);
  msg_.Prompt = &always;
  EXPECT_TRUE(Read(TTAE3Form::A, garbage + "\n"));
  EXPECT_TRUE(Read(TTAE3Form::B, garbage + "\n"));
  // Without a line end its last row is one cut short.
  EXPECT_NE(ErrorOf(TTAE3Form::A, garbage).find(txt(" оборван: строка ")), std::string::npos);
  // A row of 100 000 characters is unreadable (AnOverLongRowIsUnreadable),
  // not read for its first 127 characters of R.
  msg_.Prompt = &prompt_;
  const std::string longRow =
      RowA("", "1.600", "840.0", "5.2", " 70 250   12  3.0") + std::string(100000, '7');
  prompt_.Answer(1);
  EXPECT_TRUE(Read(TTAE3Form::A, longRow + "\n"));
  EXPECT_EQ(prompt_.Asked().size(), 1u);
  EXPECT_EQ(msg_.Profile.LevelCount, 0);
  // Header only.
  EXPECT_TRUE(Read(TTAE3Form::A, ""));
  EXPECT_EQ(msg_.Profile.LevelCount, 0);
}

}  // namespace
