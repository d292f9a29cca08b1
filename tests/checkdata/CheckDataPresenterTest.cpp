/*
 * Drives the check presenter through scripted prompts against a profile built in a temporary
 * folder. It covers opening with or without saved check results, flagging layers, reset, read-only
 * use, OK and close with their questions and saves, chart scaling and zoom, selection from charts
 * and table, a long round trip through a saved file, and a failing save. TScriptedPrompt takes
 * button numbers in order and records each question asked, so tests check both wording and
 * outcome. Saved results lie beside the ascent's source file as .rjI or .rjII, one raw level
 * record per level, and Open offers to load them. Calls keep the dialog's order: Open first, then
 * selection and flag clicks, then Confirm or RequestClose.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ProfileBuilder.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/ScriptedPrompt.h"
#include "checkdata/CheckDataPresenter.h"
#include "checkdata/LevelLine.h"

namespace {

// Prompt texts are held in code page 1251; converting them lets them be compared with the UTF-8
// literals here.
std::string U(const std::string& cp1251) { return Cp1251ToUtf8(cp1251); }

// The bytes of a check-results file: the levels as they are, with flags.
std::string ResultsFile(const TUAMessage& m, int records,
                        std::initializer_list<std::pair<int, uint8_t>> flags) {
  // One raw tAscentLevel per record, so the file size is records × sizeof(tAscentLevel).
  std::string bytes(static_cast<size_t>(records) * sizeof(tAscentLevel), '\0');
  for (int i = 0; i < records; ++i) {
    // Records past the level count reuse levels from the start: record 11 of a 10-level ascent
    // copies level 1. The max with 1 keeps the modulo off zero for an empty profile.
    tAscentLevel L = m.Profile.Levels[i % std::max<int>(m.Profile.LevelCount, 1)];
    // Only the listed records carry flags; every other record is written with none.
    L.RejFlags = 0;
    for (auto [level, f] : flags)
      if (level == i) L.RejFlags = f;
    std::memcpy(bytes.data() + i * sizeof(tAscentLevel), &L, sizeof L);
  }
  return bytes;
}

struct tCheckFixture {
  TTempDir dir;
  std::unique_ptr<TTestMessage> m;
  TScriptedPrompt prompt{TScriptedPrompt::TUnscripted::Fail};
  explicit tCheckFixture(int levels = 10) {
    m = TProfileBuilder{.Count = levels}.Build();
    // With the ascent named A1234 in the temp folder, the results files are A1234.rjI and
    // A1234.rjII there, and A1234 appears in the question texts.
    NameAscent(*m, dir / "A1234.info");
  }
  std::string File(const char* ext) const { return ChangeFileExt(m->Ascent.SourceFile, ext); }
  std::vector<std::string> Texts(size_t i) const {
    std::vector<std::string> out;
    for (const auto& t : prompt.Asked().at(i).texts) out.push_back(U(t));
    return out;
  }
};

TEST(CheckDataPresenter, OpeningQuestionForSavedResults) {
  enum TOutcome { Abandon, LoadedII, LoadedI, Ignored };
  struct tCase {
    const char* name;
    bool hasI, hasII;
    int answer;
    const char* firstLine;
    std::vector<std::string> buttons;
    TOutcome outcome;
  };
  const std::vector<std::string> onlyII = {"Загрузить результаты правки",
                                           "Игнорировать сохраненные правки",
                                           "Отказаться от правки и отменить отправку BUFRы"};
  const std::vector<std::string> both = {
      "Загрузить результаты правки всего выпуска", "Загрузить результаты правки до 100 гПа",
      "Игнорировать сохраненные правки", "Отказаться от правки и отменить отправку BUFR"};
  const std::vector<std::string> onlyI = {"Загрузить результаты правки",
                                          "Игнорировать сохраненные правки",
                                          "Отказаться от правки и отменить отправку BUFR"};
  const char* lineII = "Обнаружены результаты правки данных всего выпуска";
  const char* lineBoth = "Обнаружены результаты правки данных выпуска: до 100 гПа и всего выпуска";
  const char* lineI = "Обнаружены результаты правки данных выпуска до 100 гПа";
  // Answers are 1-based button numbers. With one file, 1 loads, 2 ignores and 3 abandons; with
  // both, 1 loads .rjII, 2 loads .rjI, 3 ignores and 4 abandons. The cancel button stays 3 in
  // every layout.
  const tCase cases[] = {
      {"only rjII, load", false, true, 1, lineII, onlyII, LoadedII},
      {"only rjII, ignore", false, true, 2, lineII, onlyII, Ignored},
      {"only rjII, abandon", false, true, 3, lineII, onlyII, Abandon},
      {"both, load rjII", true, true, 1, lineBoth, both, LoadedII},
      {"both, load rjI", true, true, 2, lineBoth, both, LoadedI},
      {"both, ignore", true, true, 3, lineBoth, both, Ignored},
      {"both, abandon", true, true, 4, lineBoth, both, Abandon},
      {"only rjI, load", true, false, 1, lineI, onlyI, LoadedI},
      {"only rjI, ignore", true, false, 2, lineI, onlyI, Ignored},
      {"only rjI, abandon", true, false, 3, lineI, onlyI, Abandon},
  };
  for (const tCase& c : cases) {
    tCheckFixture f;
    // .rjI flags level 4 with 4; .rjII flags level 3 with 3 and level 7 with 31, so the flags seen
    // after Open show which file was loaded.
    if (c.hasI) WriteTestFile(f.File(".rjI"), ResultsFile(*f.m, 10, {{4, 4}}));
    if (c.hasII) WriteTestFile(f.File(".rjII"), ResultsFile(*f.m, 10, {{3, 3}, {7, 31}}));
    f.prompt.Answer(c.answer);
    TCheckDataPresenter check(*f.m, false, f.prompt);
    const bool opened = check.Open();

    ASSERT_GE(f.prompt.Asked().size(), 1u) << c.name;
    const TAskedQuestion& q = f.prompt.Asked()[0];
    EXPECT_TRUE(q.multiButton) << c.name;
    EXPECT_EQ(q.icon, 3) << c.name;
    EXPECT_EQ(q.defaultButton, 1) << c.name;
    EXPECT_EQ(q.cancelButton, 3) << c.name;
    std::vector<std::string> expected = {"Запрос",
                                         std::string(c.firstLine) + "\rA1234\rЗагрузить?"};
    expected.insert(expected.end(), c.buttons.begin(), c.buttons.end());
    EXPECT_EQ(f.Texts(0), expected) << c.name;

    EXPECT_EQ(opened, c.outcome != Abandon) << c.name;
    if (c.outcome == Abandon) {
      // Abandoning adds a second, one-line notice, and Open returns false.
      ASSERT_EQ(f.prompt.Asked().size(), 2u) << c.name;
      EXPECT_EQ(U(f.prompt.Asked()[1].Text()), "Отправка BUFR отменена") << c.name;
      continue;
    }
    EXPECT_EQ(f.prompt.Asked().size(), 1u) << c.name;
    tFlagRejArr want(10, 0);
    if (c.outcome == LoadedII) want[3] = 3, want[7] = 31;
    if (c.outcome == LoadedI) want[4] = 4;
    EXPECT_EQ(check.LevelFlags, want) << c.name;
    // Only level 7, flagged 31, stops counting as clean; level 3, flagged 3, still counts but
    // shows '?' in the first column of its row.
    EXPECT_EQ(check.CleanLevelCount, c.outcome == LoadedII ? 9 : 10) << c.name;
    EXPECT_EQ(check.Rows[3][0], c.outcome == LoadedII ? '?' : ' ') << c.name;
  }
}

TEST(CheckDataPresenter, NoQuestionWithoutSavedResultsOrWithEmptyFiles) {
  tCheckFixture f;
  // An empty results file counts as no saved results, so Open asks nothing.
  WriteTestFile(f.File(".rjII"), "");
  TCheckDataPresenter check(*f.m, false, f.prompt);
  EXPECT_TRUE(check.Open());
  EXPECT_TRUE(f.prompt.Asked().empty());
}

TEST(CheckDataPresenter, ChangedAscentIsReportedAndTheCheckOpensWithTheFlagsThatFit) {
  tCheckFixture f;
  f.m->Product.PartI = false;
  // Saved from an ascent of 12 levels; the ascent now has 10 and level 5
  // has moved, so the flags of level 5 and of level 11 find no level.
  WriteTestFile(f.File(".rjII"), ResultsFile(*f.m, 12, {{3, 31}, {5, 8}, {11, 1}}));
  f.m->Profile.Levels[5].Time += 2;
  f.prompt.Answer(1);
  TCheckDataPresenter check(*f.m, false, f.prompt);
  EXPECT_TRUE(check.Open());
  ASSERT_EQ(f.prompt.Asked().size(), 2u);
  EXPECT_EQ(U(f.prompt.Asked()[1].Text()),
            "Выпуск изменился после сохранения результатов правки.\rНе удалось перенести "
            "отметок: 2");
  tFlagRejArr want(10, 0);
  want[3] = 31;
  EXPECT_EQ(check.LevelFlags, want);
}

TEST(CheckDataPresenter, OpeningState) {
  struct tCase {
    uint8_t system;
    bool large;
  };
  // LargePoints follows the station's system code as this table gives it.
  for (const tCase& c :
       {tCase{0, true}, tCase{1, false}, tCase{2, true}, tCase{3, false}, tCase{4, true},
        tCase{5, false}, tCase{6, true}, tCase{7, true}, tCase{8, false}}) {
    tCheckFixture f;
    f.m->Station.SystemCode = c.system;
    TCheckDataPresenter check(*f.m, false, f.prompt);
    ASSERT_TRUE(check.Open());
    EXPECT_EQ(check.LargePoints, c.large) << int(c.system);
  }
  tCheckFixture f(30);
  // Flags already in the message are the opening flags: level 5 at 31 leaves 29 of 30 levels clean
  // and shows in its row and in a lime XY point.
  f.m->Profile.Levels[5].RejFlags = 31;
  TCheckDataPresenter check(*f.m, false, f.prompt);
  ASSERT_TRUE(check.Open());
  EXPECT_EQ(U(check.Caption()), "Проверка данных:A1234");
  EXPECT_FALSE(check.Edited);
  EXPECT_EQ(check.ModeIndex, kModeToggle);
  EXPECT_EQ(U(check.ButtonCaptions()[0]), "±Урвн(F&2)");
  EXPECT_EQ(U(check.ButtonCaptions()[5]), "±XY(F&7)");
  EXPECT_EQ(check.CleanLevelCount, 29);
  EXPECT_EQ(check.Rows.size(), 30u);
  EXPECT_EQ(check.Rows[5], FormatLevelLine(f.m->Profile.Levels[5], 31));
  EXPECT_TRUE(check.HasTrajectory);
  const double p0 = f.m->Profile.Levels[0].Pressure;
  // The opening selection is level 0 alone, so both band edges are one pressure and one table row
  // is selected.
  EXPECT_EQ(check.Selection, (tLevelSelection{0, 0, p0, p0}));
  EXPECT_EQ(check.Bands, (tBandPair{p0, p0}));
  EXPECT_EQ(check.Table.SelectedCount(), 1);
  EXPECT_TRUE(check.Table.RowSelected[0]);
  EXPECT_EQ(check.Axes, ViewsFrom(check.FullExtents));
  EXPECT_EQ(check.Charts.XY.Points[0].Colour, clr::Cyan);
  EXPECT_EQ(check.Charts.XY.Points[5].Colour, clr::Lime);
  EXPECT_TRUE(check.PressureLabels(TCheckChart::TH).Standard);
}

TEST(CheckDataPresenter, ModeBoxAndF1) {
  tCheckFixture f;
  TCheckDataPresenter check(*f.m, false, f.prompt);
  ASSERT_TRUE(check.Open());
  // Per the captions, the first argument alone sets the minus mode, the second alone the plus
  // mode, and both together the toggle mode; with neither, the mode stays as it was.
  check.KeyF1(true, false);
  EXPECT_EQ(U(check.ButtonCaptions()[1]), "-T(F&3)");
  check.KeyF1(false, true);
  EXPECT_EQ(U(check.ButtonCaptions()[2]), "+dT(F&4)");
  check.KeyF1(true, true);
  EXPECT_EQ(U(check.ButtonCaptions()[3]), "±H(F&5)");
  check.SetMode(kModeAccept);
  check.KeyF1(false, false);  // only focuses the box
  EXPECT_EQ(check.ModeIndex, kModeAccept);
}

TEST(CheckDataPresenter, FlaggingALayer) {
  tCheckFixture f(40);
  TCheckDataPresenter check(*f.m, false, f.prompt);
  ASSERT_TRUE(check.Open());
  check.Table.VisibleRows = 10;
  const auto P = [&](int i) { return double(f.m->Profile.Levels[i].Pressure); };
  check.BandChanged(P(10), P(20));
  ASSERT_EQ(check.Selection, (tLevelSelection{10, 20, P(10), P(20)}));
  const tCheckCharts before = check.Charts;

  // Rejecting Temp sets 3 on each level of 10–20, marks those rows '?' and repaints T blue and Td
  // teal only inside the layer.
  check.ClickFlagRej(TFlagButton::Temp, true, false);  // Shift: reject
  EXPECT_TRUE(check.Edited);
  EXPECT_EQ(U(check.Caption()), "Проверка данных:A1234*");
  for (int i = 0; i < 40; ++i) {
    const bool in = i >= 10 && i <= 20;
    EXPECT_EQ(check.LevelFlags[i], in ? 3 : 0) << i;
    EXPECT_EQ(check.Rows[i][0], in ? '?' : ' ') << i;
    EXPECT_EQ(check.Charts.T.Points[i].Colour, in ? clr::Blue : clr::Red) << i;
    EXPECT_EQ(check.Charts.Td.Points[i].Colour, in ? clr::Teal : clr::Fuchsia) << i;
  }
  // The new selection lay outside the ten visible rows, so the table scrolls to make its start the
  // top row.
  EXPECT_EQ(check.Table.TopRow, 10);
  EXPECT_EQ(FirstContiguousRun(check.Table.RowSelected),
            std::make_optional(std::make_pair(10, 20)));

  // In toggle mode the Temp button clears only part of what the reject set: 3 becomes 2.
  check.ClickFlagRej(TFlagButton::Temp, false, false);      // the box: toggle
  EXPECT_EQ(check.LevelFlags[15], 2);                       // the dew point stays rejected
  EXPECT_EQ(U(check.Caption()), "Проверка данных:A1234*");  // one star only
  check.ClickFlagRej(TFlagButton::Level, false, true);      // Ctrl: accept
  EXPECT_EQ(check.LevelFlags[15], 0);
  // Toggling Level on levels now at 0 sets 31 on all 11 of them, making them unclean, with 'x'
  // rows and red selected XY points; level 25, outside the layer, stays dark blue.
  check.ClickFlagRej(TFlagButton::Level, true, true);  // both: toggle
  EXPECT_EQ(check.LevelFlags[15], 31);
  EXPECT_EQ(check.CleanLevelCount, 40 - 11);
  EXPECT_EQ(check.Rows[15][0], 'x');
  EXPECT_EQ(check.Charts.XY.Points[15].Colour, clr::Red);
  EXPECT_EQ(check.Charts.XY.Points[25].Colour, clr::DarkBlue);

  // Reset: the flags of the message again; the star stays.
  check.Reset();
  EXPECT_EQ(check.LevelFlags, tFlagRejArr(40, 0));
  EXPECT_EQ(check.CleanLevelCount, 40);
  EXPECT_TRUE(check.Edited);
  EXPECT_EQ(U(check.Caption()), "Проверка данных:A1234*");
  EXPECT_EQ(check.Selection.SelFirst, 0);
  EXPECT_EQ(check.Selection.SelLast, 0);
  EXPECT_EQ(check.Charts.T.Points, before.T.Points);
  EXPECT_EQ(check.Rows[15][0], ' ');
}

TEST(CheckDataPresenter, ReadOnlyChangesNothingYetOKStillAsksAndSaves) {
  tCheckFixture f;
  f.m->Product.PartI = false;
  f.m->Profile.Levels[4].RejFlags = 4;  // flags the message already holds
  // Read-only: no flag click changes anything, Edited stays false and the caption gets no star.
  TCheckDataPresenter check(*f.m, true, f.prompt);
  ASSERT_TRUE(check.Open());
  check.BandChanged(f.m->Profile.Levels[1].Pressure, f.m->Profile.Levels[8].Pressure);
  for (TFlagButton b : {TFlagButton::Level, TFlagButton::Temp, TFlagButton::DewPoint,
                        TFlagButton::Height, TFlagButton::Wind, TFlagButton::Position})
    check.ClickFlagRej(b, true, false);
  EXPECT_FALSE(check.Edited);
  EXPECT_EQ(U(check.Caption()), "Проверка данных:A1234");
  tFlagRejArr want(10, 0);
  want[4] = 4;
  EXPECT_EQ(check.LevelFlags, want);

  f.prompt.Answer(1);
  // OK on an unedited check asks another question, whose default and cancel are both button 2.
  // Answering 1 still saves the message's own flags, to .rjII since PartI is false, and no .rjI is
  // written.
  EXPECT_TRUE(check.Confirm());
  EXPECT_EQ(f.Texts(0), (std::vector<std::string>{
                            "Запрос", "Правка не производилась!\rA1234\rПодтвердите продолжение ",
                            "Правка не потребовалась - отправить", "Вернуться к правке"}));
  EXPECT_EQ(f.prompt.Asked()[0].icon, 3);
  EXPECT_EQ(f.prompt.Asked()[0].defaultButton, 2);
  EXPECT_EQ(f.prompt.Asked()[0].cancelButton, 2);
  EXPECT_TRUE(check.Result());
  const std::string saved = ReadTestFile(f.File(".rjII"));
  ASSERT_EQ(saved.size(), 10 * sizeof(tAscentLevel));
  // The test expects record 4's first byte to hold its flag value 4.
  EXPECT_EQ(saved[4 * sizeof(tAscentLevel)], 4);
  EXPECT_FALSE(FileExists(f.File(".rjI")));
}

TEST(CheckDataPresenter, OKAfterEditing) {
  struct tCase {
    const char* name;
    int answer;
    bool ends;
  };
  for (const tCase& c :
       {tCase{"send with changes", 1, true}, tCase{"back to the table", 2, false}}) {
    tCheckFixture f;
    TCheckDataPresenter check(*f.m, false, f.prompt);
    ASSERT_TRUE(check.Open());
    // A band of one pressure selects exactly one level.
    check.BandChanged(f.m->Profile.Levels[5].Pressure,
                      f.m->Profile.Levels[5].Pressure);  // one level
    check.ClickFlagRej(TFlagButton::Temp, false, false);
    f.prompt.Answer(c.answer);
    EXPECT_EQ(check.Confirm(), c.ends) << c.name;
    EXPECT_EQ(f.Texts(0),
              (std::vector<std::string>{
                  "Запрос", "Данные подвергались правке!\rA1234\rПодтвердите продолжение",
                  "Отправить с изменениями", "Отмена"}))
        << c.name;
    EXPECT_EQ(check.Result(), c.ends) << c.name;
    EXPECT_EQ(check.Closed(), c.ends) << c.name;
    EXPECT_EQ(check.Edited, !c.ends) << c.name;
    // Only confirming writes the flags into the message and the .rjI file; going back leaves both
    // untouched and keeps Edited set.
    EXPECT_EQ(f.m->Profile.Levels[5].RejFlags, c.ends ? 3 : 0) << c.name;
    const std::string saved = ReadTestFile(f.File(".rjI"));
    if (c.ends) {
      ASSERT_EQ(saved.size(), 10 * sizeof(tAscentLevel)) << c.name;
      EXPECT_EQ(saved[5 * sizeof(tAscentLevel)], 3) << c.name;
    } else {
      EXPECT_EQ(saved, "<missing>") << c.name;
    }
  }
}

TEST(CheckDataPresenter, OKWithEveryFlagClearedDeletesTheSavedFile) {
  tCheckFixture f;
  WriteTestFile(f.File(".rjI"), ResultsFile(*f.m, 10, {{6, 31}}));
  f.prompt.Answer(1);  // load
  TCheckDataPresenter check(*f.m, false, f.prompt);
  ASSERT_TRUE(check.Open());
  ASSERT_EQ(check.LevelFlags[6], 31);
  // A band from 2000 to 1 hPa spans every level, and the Ctrl accept clears every flag, including
  // the 31 loaded for level 6.
  check.BandChanged(2000, 1);
  check.ClickFlagRej(TFlagButton::Level, false, true);  // accept everything
  f.prompt.Answer(1);
  EXPECT_TRUE(check.Confirm());
  // With no flag left, confirming removes the saved file instead of writing one full of zeros.
  EXPECT_FALSE(FileExists(f.File(".rjI")));
}

TEST(CheckDataPresenter, ClosingAnEditedCheck) {
  struct tCase {
    const char* name;
    int answer;
    bool closes, saved;
  };
  const tCase cases[] = {
      {"back to editing", 1, false, false},
      {"save and cancel the send", 2, true, true},
      {"drop the changes", 3, true, false},
  };
  for (const tCase& c : cases) {
    tCheckFixture f;
    TCheckDataPresenter check(*f.m, false, f.prompt);
    ASSERT_TRUE(check.Open());
    check.BandChanged(f.m->Profile.Levels[3].Pressure, f.m->Profile.Levels[4].Pressure);
    check.ClickFlagRej(TFlagButton::Wind, true, false);
    f.prompt.Answer(c.answer);
    // Answer 1 keeps the dialog open; 2 saves to .rjI, writes the flags into the message and
    // closes; 3 closes with nothing saved. None of them gives a true result.
    EXPECT_EQ(check.RequestClose(), c.closes) << c.name;
    EXPECT_EQ(f.Texts(0),
              (std::vector<std::string>{
                  "Предупреждение", "Результаты правки данных выпуска\rA1234\rбудут потеряны!",
                  "Вернуться к правке?", "Сохранить результаты правки и отменить отправку BUFR?",
                  "Отказаться от правки и отменить отправку BUFR?"}))
        << c.name;
    EXPECT_EQ(f.prompt.Asked()[0].icon, 0) << c.name;
    EXPECT_EQ(f.prompt.Asked()[0].defaultButton, 1) << c.name;
    EXPECT_EQ(f.prompt.Asked()[0].cancelButton, 1) << c.name;
    EXPECT_FALSE(check.Result()) << c.name;
    EXPECT_EQ(FileExists(f.File(".rjI")), c.saved) << c.name;
    // Rejecting Wind sets 8 on level 3.
    EXPECT_EQ(f.m->Profile.Levels[3].RejFlags, c.saved ? 8 : 0) << c.name;
  }
  // Not edited: it closes without a question.
  tCheckFixture f;
  TCheckDataPresenter check(*f.m, false, f.prompt);
  ASSERT_TRUE(check.Open());
  // An unedited check closes at once with a false result.
  EXPECT_TRUE(check.RequestClose());
  EXPECT_TRUE(f.prompt.Asked().empty());
  EXPECT_FALSE(check.Result());
}

TEST(CheckDataPresenter, ScaleWithoutRejectedAndZoomToSelection) {
  tCheckFixture f(60);
  TCheckDataPresenter check(*f.m, false, f.prompt);
  ASSERT_TRUE(check.Open());
  const auto P = [&](int i) { return double(f.m->Profile.Levels[i].Pressure); };
  const tExtents all = check.FullExtents;
  // Reject the upper 20 levels whole.
  check.BandChanged(P(40), P(59));
  // Rejecting Level sets 31 on levels 40–59, but the extents change only once the
  // scale-without-rejected box is on.
  check.ClickFlagRej(TFlagButton::Level, true, false);
  EXPECT_EQ(check.FullExtents, all);  // the box is off: nothing rescaled
  check.SetScaleWithoutRejected(true);
  // With the box on, the lowest pressure comes from level 39, the highest usable one, padded to
  // P(39)·59/60.
  EXPECT_NEAR(check.FullExtents.Pressure.Min, P(39) * 59 / 60, 1e-3);
  EXPECT_EQ(check.Axes, ViewsFrom(check.FullExtents));

  check.BandChanged(P(20), P(30));
  check.ZoomToSelection();
  EXPECT_TRUE(check.ZoomedToSelection);
  // Zooming to levels 20–30 pads the top pressure to P(20)·61/60, and both pressure charts share
  // the one range.
  EXPECT_NEAR(check.Axes.TH.Pressure.Max, P(20) * 61 / 60, 1e-3);
  EXPECT_EQ(check.Axes.TH.Pressure, check.Axes.DV.Pressure);
  // A flag change while zoomed keeps the zoom, recomputed: nothing usable is
  // left in the layer, so its pressure range comes from all its levels.
  check.ClickFlagRej(TFlagButton::Level, true, false);
  EXPECT_TRUE(check.ZoomedToSelection);
  EXPECT_NEAR(check.Axes.TH.Pressure.Min, P(30), 1e-3);
  // Here the range is exactly P(30) to P(20), with no padding.
  EXPECT_NEAR(check.Axes.TH.Pressure.Max, P(20), 1e-3);
  check.SetScaleWithoutRejected(false);
  // Turning the box off while zoomed recomputes the zoom again, back to the padded range.
  EXPECT_NEAR(check.Axes.TH.Pressure.Max, P(20) * 61 / 60, 1e-3);

  check.Unzoom();
  EXPECT_FALSE(check.ZoomedToSelection);
  EXPECT_EQ(check.Axes, ViewsFrom(check.FullExtents));
  // Unzooming returns the axes to the full extents, which match the opening ones again.
  EXPECT_EQ(check.FullExtents, all);
}

TEST(CheckDataPresenter, ChartZoomsAndLastView) {
  tCheckFixture f(60);
  TCheckDataPresenter check(*f.m, false, f.prompt);
  ASSERT_TRUE(check.Open());
  const tTHView full = check.Axes.TH;
  check.ChartMouseDown(TCheckChart::TH);
  // A zoom follows a mouse-down on the same chart; asking for pressures 495–505 yields an axis
  // whose minimum is 487.5.
  EXPECT_TRUE(check.ZoomTH({{495, 505}, {-5, 5}, {-10, 10}}, false, false));
  EXPECT_NEAR(check.Axes.TH.Pressure.Min, 487.5, 1e-9);
  EXPECT_EQ(check.Axes.TH.HeightDev.Min > -8000, true);
  const tTHView zoomed = check.Axes.TH;
  check.ChartMouseDown(TCheckChart::TH);
  const double pMin = check.FullExtents.Pressure.Min;
  // A zoom hugging the full range's lowest pressure is refused: it returns false and the axes stay
  // as they were.
  EXPECT_FALSE(check.ZoomTH({{pMin, pMin * 1.01}, {-5, 5}, {-10, 10}}, false, false));  // beep
  EXPECT_EQ(check.Axes.TH, zoomed);
  // UndoZoom goes back to the view held before the first zoom, the full one.
  check.UndoZoom(TCheckChart::TH, false);
  EXPECT_EQ(check.Axes.TH, full);
  check.ChartMouseDown(TCheckChart::XY);
  // An XY window only 0.01 wide is refused and the XY axes stay at the last view; a square 0.05
  // window is accepted.
  EXPECT_FALSE(check.ZoomXY({{0, 0.01}, {0, 1}}));
  EXPECT_EQ(check.Axes.XY, check.LastView.XY);
  EXPECT_TRUE(check.ZoomXY({{0, 0.05}, {0, 0.05}}));
}

TEST(CheckDataPresenter, SelectingFromChartsAndTable) {
  tCheckFixture f(30);
  TCheckDataPresenter check(*f.m, false, f.prompt);
  ASSERT_TRUE(check.Open());
  const auto P = [&](int i) { return double(f.m->Profile.Levels[i].Pressure); };
  // With the flag true a click selects that level alone; without it the click widens the selection
  // on the side where it falls, from any of the three charts.
  check.ChartPointClicked(TCheckChart::TH, 5, true);  // Shift: that level only
  EXPECT_EQ(check.Selection, (tLevelSelection{5, 5, P(5), P(5)}));
  EXPECT_EQ(check.Bands, (tBandPair{P(5), P(5)}));
  check.ChartPointClicked(TCheckChart::DV, 9, false);  // above the end: the end moves
  EXPECT_EQ(check.Selection, (tLevelSelection{5, 9, P(5), P(9)}));
  check.ChartPointClicked(TCheckChart::TH, 2, false);  // below the start: the start moves
  EXPECT_EQ(check.Selection, (tLevelSelection{2, 9, P(2), P(9)}));
  check.ChartPointClicked(TCheckChart::XY, 12, false);
  EXPECT_EQ(check.Selection, (tLevelSelection{2, 12, P(2), P(12)}));
  EXPECT_EQ(check.Charts.XY.Points[12].Colour, clr::Cyan);
  EXPECT_EQ(check.Charts.XY.Points[13].Colour, clr::DarkBlue);
  check.ChartPointClicked(TCheckChart::XY, 20, true);
  EXPECT_EQ(check.Selection, (tLevelSelection{20, 20, P(20), P(20)}));

  std::vector<bool> rows(30, false);
  for (int i : {7, 8, 9, 15}) rows[i] = true;
  // A table selection with gaps keeps only its first contiguous run, 7–9, so level 15 is dropped.
  check.TableSelectionChanged(rows);
  EXPECT_EQ(check.Selection, (tLevelSelection{7, 9, P(7), P(9)}));
  EXPECT_EQ(check.Bands, (tBandPair{P(7), P(9)}));
  // A Ctrl-click replaces the selection with that one level.
  check.TableCtrlClick(11);
  EXPECT_EQ(check.Selection, (tLevelSelection{11, 11, P(11), P(11)}));
  EXPECT_EQ(check.Table.SelectedCount(), 1);
  // Clearing every row leaves an empty selection, and flag clicks then change nothing.
  check.TableSelectionChanged(std::vector<bool>(30, false));
  EXPECT_TRUE(check.Selection.Empty());
  check.ClickFlagRej(TFlagButton::Level, true, false);  // nothing selected: nothing flagged
  EXPECT_EQ(check.LevelFlags, tFlagRejArr(30, 0));
}

TEST(CheckDataPresenter, TheTableScrollsToLevelsPickedOnEveryChart) {
  // A selection out of view is brought into it, whichever chart picked it.
  for (const TCheckChart chart : {TCheckChart::TH, TCheckChart::DV, TCheckChart::XY}) {
    tCheckFixture f(200);
    TCheckDataPresenter check(*f.m, false, f.prompt);
    ASSERT_TRUE(check.Open());
    check.Table.VisibleRows = 20;
    check.ChartPointClicked(chart, 150, true);
    EXPECT_EQ(check.Selection.SelFirst, 150);
    // With 20 visible rows and the table at the top, the picked level 150 is brought into view
    // with the table starting one row above it, at 149.
    EXPECT_EQ(check.Table.TopRow, 149) << int(chart);
    // A pick already in view leaves the table where it is.
    check.ChartPointClicked(chart, 160, true);
    // Level 160 already lies within rows 149–168, so there is no scroll.
    EXPECT_EQ(check.Table.TopRow, 149) << int(chart);
  }
}

}  // namespace

namespace {

// A long ascent through the whole check: open, flag several layers, confirm
// (saved beside the ascent), then a second check of the same ascent loads the
// saved results and shows the same flags.
void RunLongAscentRoundTrip(TUAMessage& m, TUAMessage& again) {
  TScriptedPrompt prompt;
  const int n = m.Profile.LevelCount;
  tFlagRejArr expected;
  {
    TCheckDataPresenter check(m, false, prompt);
    ASSERT_TRUE(check.Open());
    EXPECT_TRUE(prompt.Asked().empty());
    const auto P = [&](int i) { return double(m.Profile.Levels[i].Pressure); };
    check.BandChanged(P(0), P(n / 10));  // from the surface: the surface stays clean
    check.ClickFlagRej(TFlagButton::Level, true, false);
    // With 3000 levels n/3 + 999 is still a valid index; the Temp, Wind and Height layers overlap,
    // so the checks below mask out only the bits each button set.
    check.BandChanged(P(n / 3), P(n / 3 + 999));
    check.ClickFlagRej(TFlagButton::Temp, true, false);
    check.BandChanged(P(n / 2), P(n / 2 + 200));
    check.ClickFlagRej(TFlagButton::Wind, true, false);
    // Clicking the last level with the flag true selects it alone for the Height rejection.
    check.ChartPointClicked(TCheckChart::TH, n - 1, true);
    check.ClickFlagRej(TFlagButton::Height, true, false);
    expected = check.LevelFlags;
    EXPECT_EQ(expected[0], 0);
    EXPECT_EQ(expected[1], 31);
    EXPECT_EQ(expected[n / 3 + 500] & 3, 3);
    EXPECT_EQ(expected[n / 2 + 100] & 8, 8);
    EXPECT_EQ(expected[n - 1] & 4, 4);
    prompt.Answer(1);
    ASSERT_TRUE(check.Confirm());
    EXPECT_TRUE(check.Result());
  }
  // The file kind follows PartI: .rjI for part I, .rjII otherwise.
  const std::string file = ChangeFileExt(m.Ascent.SourceFile, m.Product.PartI ? ".rjI" : ".rjII");
  // n records of 64 bytes each, the same record size the headless test expects for 10 levels.
  EXPECT_EQ(FileSizeOf(file), static_cast<long long>(n) * 64);
  // Confirm has also written the flags into the message itself.
  for (int i = 0; i < n; ++i) ASSERT_EQ(m.Profile.Levels[i].RejFlags, expected[i]) << i;

  prompt.Clear();
  prompt.Answer(1);  // load the saved results
  // again is built the same way, with the same seed and name, so its levels match the saved
  // records and every flag carries over.
  TCheckDataPresenter reopened(again, false, prompt);
  ASSERT_TRUE(reopened.Open());
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(reopened.LevelFlags, expected);
  EXPECT_EQ(reopened.CleanLevelCount, CountCleanLevels(expected));
  EXPECT_EQ(reopened.Rows[1][0], 'x');
  EXPECT_EQ(reopened.Charts.T.Points[n / 3 + 500].Colour, clr::Blue);
  // Loading saved results does not mark the check as edited.
  EXPECT_FALSE(reopened.Edited);
}

TEST(CheckDataPresenter, LongBuiltAscentRoundTrip) {
  TTempDir dir;
  for (bool partI : {true, false}) {
    auto m = TProfileBuilder{.Count = 3000, .PBottom = 1010, .PTop = 4, .Seed = 7}.Build();
    auto again = TProfileBuilder{.Count = 3000, .PBottom = 1010, .PTop = 4, .Seed = 7}.Build();
    const std::string name = dir / (partI ? "L1.info" : "L2.info");
    NameAscent(*m, name);
    NameAscent(*again, name);
    m->Product.PartI = again->Product.PartI = partI;
    RunLongAscentRoundTrip(*m, *again);
  }
}

TEST(CheckDataPresenter, HeadlessRunConfirmsAndSaves) {
  tCheckFixture f;
  f.m->Profile.Levels[2].RejFlags = 16;
  f.prompt.Answer(1);
  // A read-only headless run asks the unedited question, and answer 1 saves the ten records, 640
  // bytes, as .rjI.
  EXPECT_TRUE(RunCheckDataHeadless(*f.m, true, f.prompt));
  EXPECT_EQ(U(f.prompt.Asked()[0].Text()),
            "Правка не производилась!\rA1234\rПодтвердите продолжение ");
  EXPECT_EQ(FileSizeOf(f.File(".rjI")), 640);

  tCheckFixture g;
  WriteTestFile(g.File(".rjI"), ResultsFile(*g.m, 10, {{4, 4}}));
  // With only .rjI present, button 3 abandons, so the run returns false after the cancellation
  // notice.
  g.prompt.Answer(3);  // abandon
  EXPECT_FALSE(RunCheckDataHeadless(*g.m, false, g.prompt));
  EXPECT_EQ(U(g.prompt.Asked().back().Text()), "Отправка BUFR отменена");
}

}  // namespace

namespace {

TEST(CheckDataPresenter, AFailedSaveKeepsTheCheckOpen) {
  // The results file cannot be written: a folder stands where it belongs.
  for (bool closing : {false, true}) {
    tCheckFixture f;
    // Writing a file inside the .rjI path makes a folder there, which Open does not take for saved
    // results.
    WriteTestFile(f.File(".rjI") + "/blocker", "x");
    TCheckDataPresenter check(*f.m, false, f.prompt);
    ASSERT_TRUE(check.Open());
    EXPECT_TRUE(f.prompt.Asked().empty());  // a folder is no saved result
    check.BandChanged(f.m->Profile.Levels[3].Pressure, f.m->Profile.Levels[3].Pressure);
    check.ClickFlagRej(TFlagButton::Height, true, false);
    // When closing, answer 2 is save and cancel; on OK, answer 1 sends. Each path then tries to
    // save and fails.
    f.prompt.Answer(closing ? 2 : 1);
    EXPECT_FALSE(closing ? check.RequestClose() : check.Confirm());
    ASSERT_EQ(f.prompt.Asked().size(), 2u);
    EXPECT_FALSE(f.prompt.Asked()[1].multiButton);
    // The failure notice is a single-button message naming the file, and the check stays open and
    // edited, with no result.
    EXPECT_NE(f.prompt.Asked()[1].Text().find("A1234.rjI"), std::string::npos)
        << U(f.prompt.Asked()[1].Text());
    EXPECT_FALSE(check.Closed());
    EXPECT_FALSE(check.Result());
    EXPECT_TRUE(check.Edited);
  }
}

}  // namespace
