// The ARM family's text files hold the newest ascent's texts; a text of
// another ascent is never built into a bulletin of the opened one.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "BulletinTestSupport.h"
#include "base/DateTime.h"
#include "base/MyIniFile.h"
#include "bulletins/ArmTextAscent.h"
#include "bulletins/LayerBulletin.h"
#include "bulletins/SurfaceLayerBulletin.h"
#include "bulletins/TempBulletin.h"
#include "sources/UAARMMessage.h"
#include "tools/ascentgen/ARMAscentWriter.h"

using namespace bt;

namespace {

// Each case gives one product's text to ReadTextAscentMark and says whether a mark is found and,
// if so, its day, hour and station. The TEMP cases show a day group of 65 read as day 15, the same
// as 15 itself, and the fifth digit may be a digit, a slash or absent.
TEST(ArmTextAscent, MarksOfTheTextProducts) {
  struct tCase {
    TProduct product;
    const char* text;  // UTF-8
    bool found;
    int day, hour;
    const char* station;
  };
  // The surface-layer cases reject a three-digit year, day 32, month 13 and hour 24. A title
  // without an index still gives a mark with an empty station. A BUFR product never yields one,
  // even from a TTAA text.
  const tCase cases[] = {
      {ptTTAA, "TTAA 65121 27612 99012 15150=", true, 15, 12, "27612"},
      {ptTTAA, "TTAA 15001 27612 99012=", true, 15, 0, "27612"},
      // The part letters may end a line of their own.
      {ptTTBB, "ZCZC\r\nTTBB\r\n04180 27612 00012=", true, 4, 18, "27612"},
      {ptTTDD, "TTDD 6512/ 27612 11975=", true, 15, 12, "27612"},
      {ptTTCC, "TTAA 65121 27612 99012=", false, 0, 0, ""},  // another part
      {ptTTAA, "TTAA 6512 27612 99012=", true, 15, 12, "27612"},
      {ptTTAA, "TTAA 65121 2761 99012=", false, 0, 0, ""},  // no index
      {ptTTAA, "TTAA 6x121 27612=", false, 0, 0, ""},
      {ptTTAA, "TTAA 65121", false, 0, 0, ""},
      {ptLayer, "СЛОЙ 27612 15121 00150 27005=", true, 15, 12, "27612"},
      {ptLayer, "СЛОЙ 15121 27612 00150=", false, 0, 0, ""},
      {ptSurfaceLayer, "ПРИЗЕМНЫЙ СЛОЙ 27612 15.05.2024 12\r\n  H(m)\r\n", true, 15, 12, "27612"},
      {ptSurfaceLayer, "ПРИЗЕМНЫЙ СЛОЙ 27612 15.05.2024\r\n", false, 0, 0, ""},
      {ptSurfaceLayer, "ПРИЗЕМНЫЙ СЛОЙ\r\n     0  1013.0\r\n", false, 0, 0, ""},
      // The titles stations meet: two- or four-digit years, any blanks, the
      // index before the date, after the hour or on a line above.
      {ptSurfaceLayer, "СТАНЦИЯ 25123  05.03.17  00 ВСВ\r\n", true, 5, 0, "25123"},
      {ptSurfaceLayer, "ПРИЗЕМНЫЙ СЛОЙ\r\n\t05.03.2017\t\t06    25123\r\n", true, 5, 6, "25123"},
      {ptSurfaceLayer, "СТАНЦИЯ 25123\r\n  5.3.17 9 ВСВ\r\n     0  1013.0\r\n", true, 5, 9,
       "25123"},
      {ptSurfaceLayer, "ПРИЗЕМНЫЙ СЛОЙ 15.05.24 12\r\n", true, 15, 12, ""},
      {ptSurfaceLayer, "ПРИЗЕМНЫЙ СЛОЙ 27612 15.05.202 12\r\n", false, 0, 0, ""},
      {ptSurfaceLayer, "ПРИЗЕМНЫЙ СЛОЙ 27612 32.05.2024 12\r\n", false, 0, 0, ""},
      {ptSurfaceLayer, "ПРИЗЕМНЫЙ СЛОЙ 27612 15.13.2024 12\r\n", false, 0, 0, ""},
      {ptSurfaceLayer, "ПРИЗЕМНЫЙ СЛОЙ 27612 15.05.2024 24\r\n", false, 0, 0, ""},
      {ptBUFR1, "TTAA 65121 27612", false, 0, 0, ""},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The reader works on the program's Windows-1251 text, so each UTF-8 literal goes through W
    // first.
    const auto mark = ReadTextAscentMark(c.product, W(c.text));
    ASSERT_EQ(mark.has_value(), c.found);
    // Day, hour and station are compared only when a mark is found, so the zeros and empty station
    // of refused cases are never checked.
    if (!mark) continue;
    EXPECT_EQ(mark->Day, c.day);
    EXPECT_EQ(mark->Hour, c.hour);
    EXPECT_EQ(mark->Station, c.station);
  }
}

// Two ascents of different days in one data folder: the text folder holds
// the newer one's texts.
class TwoArmAscents : public ::testing::Test {
 protected:
  // Both messages share one demo settings object, read here with newer as the message.
  void SetUp() override {
    // The demo station's wording.
    ReadBulletinSettings(TMyIniFile(DemoFolder() + "DIRO.CNF"), newer, prompt, settings);
    prompt.Clear();  // the demo's spool folder is not there
    // The system code is set before AssignSourceFile, because the source file is then opened as an
    // ARM ascent.
    older.Station.SystemCode = newer.Station.SystemCode = 8;
    // The older ascent is for 14 May 00 h and the newer for 15 May 12 h, both written into the
    // same data folder. The refusals below expect the shared text files to carry 15 day 12 h.
    olderStg = Write(EncodeDateTime(2024, 5, 14, 0, 0));
    newerStg = Write(EncodeDateTime(2024, 5, 15, 12, 0));
    for (TuaARMMessage* m : {&older, &newer}) {
      m->Station.StationInd = 27612;
      m->Station.StationIndText = "27612";
      // TextFolder equals the data folder, so both messages read the very files WriteArmAscent
      // wrote.
      m->ArmDataFolder = IncludeTrailingDelim(dir.Path());
      m->TextFolder = m->ArmDataFolder;
    }
    uint8_t code = 0;
    ASSERT_TRUE(older.AssignSourceFile(olderStg, code));
    ASSERT_TRUE(newer.AssignSourceFile(newerStg, code));
  }
  // Writes a synthetic ARM ascent of station 27612 at the given nominal time and returns the path
  // of its .stg file for AssignSourceFile.
  std::string Write(TDateTime nominal) {
    TArmAscent a;
    a.DataRoot = dir.Path();
    a.NominalTime = nominal;
    a.StationIndex = 27612;
    a.Records = SyntheticArmProfile({});
    return WriteArmAscent(a).StgFile;
  }
  // Picks the builder by product and relies on the enum order, where every product up to ptTTDD is
  // a TEMP part and any product other than ptLayer goes to the surface-layer builder. The bulletin
  // itself is dropped: only the result and the prompt's record are checked.
  bool Build(TProduct product, TUAMessage& m) {
    tBulletin b;
    if (product <= ptTTDD) return BuildTempBulletin(product, settings, m, {}, prompt, b);
    if (product == ptLayer) return BuildLayerBulletin(settings, m, {}, prompt, b);
    return BuildSurfaceLayerBulletin(settings, m, {}, prompt, b);
  }

  TTempDir dir;
  TScriptedPrompt prompt;
  tDiroSettings settings;
  TuaARMMessage older, newer;
  std::string olderStg, newerStg;
};

TEST_F(TwoArmAscents, TheOlderAscentRefusesTheNewerTexts) {
  // Indexed directly by the product value, so it assumes ptTTAA through ptSurfaceLayer are 1 to 6
  // in this order. Entry 0 only pads.
  const char* const files[] = {"", "ttaa", "ttbb", "ttcc", "ttdd", "sloy", "priz"};
  for (TProduct product : {ptTTAA, ptTTBB, ptTTCC, ptTTDD, ptLayer, ptSurfaceLayer}) {
    SCOPED_TRACE(files[product]);
    prompt.Clear();
    // The newer ascent builds each product without any notice. The older one is refused with
    // exactly one message that gives the file's mark (15 day 12 h) before the ascent's (14 day 00
    // h).
    EXPECT_TRUE(Build(product, newer));
    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_FALSE(Build(product, older));
    ASSERT_EQ(Messages(prompt).size(), 1u);
    EXPECT_EQ(Messages(prompt)[0],
              "Файл " + Cp1251ToUtf8(DisplayPath(dir / files[product])) +
                  " относится к другому выпуску: в нем 15 число 12 ч, станция 27612; выпуск 14 "
                  "число 00 ч, станция 27612. Отправка " +
                  Cp1251ToUtf8(ProductName(product)) + " отменена");
  }
}

TEST_F(TwoArmAscents, AnotherStationOrAnUnreadableTitleIsRefused) {
  // Only the ascent's index changes, so the message pairs the file's station 27612 with the
  // ascent's 27613 while the day and hour agree.
  newer.Station.StationIndText = "27613";
  EXPECT_FALSE(Build(ptTTAA, newer));
  EXPECT_NE(Messages(prompt).at(0).find("станция 27612; выпуск 15 число 12 ч, станция 27613"),
            std::string::npos)
      << Messages(prompt).at(0);
  newer.Station.StationIndText = "27612";
  prompt.Clear();
  // A TTAA file whose part letters are followed by no groups has no mark, and the build is refused
  // outright; no question is asked, unlike the surface-layer case further down.
  WriteTestFile(dir / "ttaa", "ZCZC\r\nTTAA\r\nNNNN\r\n");
  EXPECT_FALSE(Build(ptTTAA, newer));
  EXPECT_EQ(Messages(prompt),
            std::vector<std::string>{"В файле " + Cp1251ToUtf8(DisplayPath(dir / "ttaa")) +
                                     " не найдены срок и станция выпуска. Отправка TTAA отменена"});
}

// The station's own surface-layer text in the title forms its software
// writes: accepted without a question; a date or index that differs refuses.
TEST_F(TwoArmAscents, SurfaceLayerTitleForms) {
  struct tCase {
    const char* title;  // UTF-8
    bool accepted;
    const char* refusal;  // part of the message
  };
  // Titles without an index are judged on date and hour alone. That is why the refusal for hour 11
  // names no station.
  const tCase cases[] = {
      {"ПРИЗЕМНЫЙ СЛОЙ\r\nСТАНЦИЯ 27612  15.05.24  12 ВСВ", true, ""},
      {"ПРИЗЕМНЫЙ СЛОЙ\r\n15.05.2024   12   27612", true, ""},
      {"ПРИЗЕМНЫЙ СЛОЙ 15.05.24 12", true, ""},
      {"СТАНЦИЯ 27612  14.05.24  12 ВСВ", false, "в нем 14 число 12 ч, станция 27612; выпуск 15"},
      {"СТАНЦИЯ 27612  15.05.24  00 ВСВ", false, "в нем 15 число 00 ч, станция 27612; выпуск 15"},
      {"СТАНЦИЯ 27613  15.05.24  12 ВСВ", false, "в нем 15 число 12 ч, станция 27613; выпуск 15"},
      {"ПРИЗЕМНЫЙ СЛОЙ 15.05.24 11", false, "в нем 15 число 11 ч; выпуск 15 число 12 ч"},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.title);
    prompt.Clear();
    // Each title gets the same short table after it, so only the title decides the result.
    WriteTestFile(dir / "priz", W(std::string(c.title) +
                                  "\r\n  H(m)\r\n---\r\n     0  1013.0\r\n    50  1007.1 =\r\n"));
    EXPECT_EQ(Build(ptSurfaceLayer, newer), c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(prompt.Asked().empty());
      continue;
    }
    ASSERT_EQ(Messages(prompt).size(), 1u);
    EXPECT_NE(Messages(prompt)[0].find(c.refusal), std::string::npos) << Messages(prompt)[0];
  }
}

// A surface-layer text without any date: the operator decides, told the
// file and when it was written; the default answer is No.
TEST_F(TwoArmAscents, ASurfaceLayerTextWithoutADateIsTheOperatorsCall) {
  const std::string priz = dir / "priz";
  WriteTestFile(priz, W("ПРИЗЕМНЫЙ СЛОЙ\r\n  H(m)\r\n---\r\n     0  1013.0 =\r\n"));
  const TDateTime written = EncodeDateTime(2024, 5, 15, 12, 40, 7);
  // The file's modification time is set to 15 May 12:40:07 UTC, rounded to whole seconds. The
  // question is then expected to quote it converted to local time.
  std::filesystem::last_write_time(
      std::filesystem::path(priz),
      std::chrono::file_clock::from_sys(
          std::chrono::sys_seconds(std::chrono::seconds(std::llround(DateTimeToUnix(written))))));
  const std::string question = "В файле " + Cp1251ToUtf8(DisplayPath(priz)) + " (изменен " +
                               FormatDateTime(UTCToLocal(written)) +
                               ") не найдены срок и станция выпуска.\rОтносится ли он к выпуску "
                               "15 число 12 ч, станция 27612?";
  // The question text is the same for both answers. Yes lets the bulletin be built and No refuses
  // it, and in both cases exactly one Yes/No question is asked.
  for (int answer : {int{mrYes}, int{mrNo}}) {
    SCOPED_TRACE(answer);
    prompt.Clear();
    prompt.Answer(answer);
    EXPECT_EQ(Build(ptSurfaceLayer, newer), answer == mrYes);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    const TAskedQuestion& q = prompt.Asked()[0];
    EXPECT_EQ(Cp1251ToUtf8(q.Text()), question);
    EXPECT_EQ(q.buttons, TMsgButtons::YesNo);
    EXPECT_EQ(q.defaultButton, 2);  // No
  }
}

TEST_F(TwoArmAscents, TheReportTimeMatchesToo) {
  // A station whose national bulletins carry local time (UTC+3).
  WriteTestFile(dir / "sloy", W("СЛОЙ 27612 15151 00150 27005=\r\n"));
  EXPECT_FALSE(Build(ptLayer, newer));
  newer.Ascent.UseTimeOffset = true;
  // TimeOffset is a fraction of a day, so 3/24 is three hours. UpdateReportTime must follow for
  // the report time to move to 15 h and match the text.
  newer.Ascent.TimeOffset = 3.0 / 24;
  newer.UpdateReportTime();
  prompt.Clear();
  EXPECT_TRUE(Build(ptLayer, newer));
  EXPECT_TRUE(prompt.Asked().empty());
}

}  // namespace
