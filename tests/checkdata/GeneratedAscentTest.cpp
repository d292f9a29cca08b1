// A generated 3 000-level ascent, written as the sounding software writes it
// and read back by the ARM source, through the whole check: open, flag
// layers, confirm and save, then a second check of the same ascent loads the
// saved results.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/DateTime.h"
#include "base/FileUtils.h"
#include "base/ScriptedPrompt.h"
#include "base/TextUtils.h"
#include "checkdata/CheckDataPresenter.h"
#include "sources/UAARMMessage.h"
#include "tools/ascentgen/ARMAscentWriter.h"

namespace {

class GeneratedAscent : public ::testing::Test {
 protected:
  void SetUp() override {
    TArmProfileParams params;
    params.Step = 2.1;  // about 3 100 records up to 8 hPa
    std::vector<TArmRecord> records = SyntheticArmProfile(params);
    // As many records as make exactly 3 000 levels with the standard levels.
    size_t n = std::min<size_t>(records.size(), 3000);
    while (n > 0 && n + StandardLevelsPassed(records, n) > 3000) --n;
    ASSERT_EQ(n + StandardLevelsPassed(records, n), 3000u);
    records.resize(n);
    TArmAscent a;
    a.DataRoot = dir.Path();
    a.NominalTime = EncodeDateTime(2026, 12, 16, 0, 0);
    a.LaunchTime = EncodeDateTime(2026, 12, 15, 23, 15);
    a.StationIndex = 27612;
    a.Records = records;
    stgFile = WriteArmAscent(a).StgFile;
  }

  // A fresh message of the ascent, as the send workflow makes it for one product.
  std::unique_ptr<TuaARMMessage> Load(bool partI) {
    auto m = std::make_unique<TuaARMMessage>();
    m->ArmDataFolder = dir.Path();
    m->TextFolder = dir.Path();
    m->Station.StationInd = 27612;
    m->Station.SystemCode = 8;
    m->Prompt = &prompt;
    uint8_t code = 0;
    EXPECT_TRUE(m->AssignSourceFile(stgFile, code));
    m->SetPartI(partI);
    EXPECT_TRUE(m->LoadAscent());
    return m;
  }

  TTempDir dir;
  std::string stgFile;
  TScriptedPrompt prompt;
};

TEST_F(GeneratedAscent, FlagSaveAndReload) {
  auto m = Load(false);
  ASSERT_EQ(m->Profile.LevelCount, 3000);
  const auto P = [&](int i) { return double(m->Profile.Levels[i].Pressure); };
  tFlagRejArr expected;
  {
    TCheckDataPresenter check(*m, false, prompt);
    ASSERT_TRUE(check.Open());
    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_FALSE(check.LargePoints);
    EXPECT_TRUE(check.HasTrajectory);
    EXPECT_EQ(check.Rows.size(), 3000u);
    check.BandChanged(P(0), P(200));  // from the surface: it stays clean
    check.ClickFlagRej(TFlagButton::Level, true, false);
    check.BandChanged(P(1000), P(1999));  // 1 000 levels
    check.ClickFlagRej(TFlagButton::Temp, true, false);
    check.BandChanged(P(2500), P(2600));
    check.ClickFlagRej(TFlagButton::Wind, true, false);
    check.ClickFlagRej(TFlagButton::Position, true, false);
    check.SetScaleWithoutRejected(true);
    check.BandChanged(P(2500), P(2600));
    check.ZoomToSelection();
    EXPECT_TRUE(check.ZoomedToSelection);
    expected = check.LevelFlags;
    EXPECT_EQ(expected[0], 0);
    EXPECT_EQ(expected[200], 31);
    EXPECT_EQ(expected[1500], 3);
    EXPECT_EQ(expected[2550], 24);
    EXPECT_EQ(check.CleanLevelCount, 3000 - 200);
    EXPECT_EQ(check.Charts.XY.Points[2550].Colour, clr::Red);
    prompt.Answer(1);
    ASSERT_TRUE(check.Confirm());
    EXPECT_TRUE(
        StartsWith(Cp1251ToUtf8(prompt.Asked().back().texts[1]), "Данные подвергались правке!\r"));
  }
  const std::string rjII = ChangeFileExt(m->Ascent.SourceFile, ".rjII");
  EXPECT_EQ(FileSizeOf(rjII), 3000 * 64);
  EXPECT_FALSE(FileExists(ChangeFileExt(m->Ascent.SourceFile, ".rjI")));

  // The next product of the same ascent starts from the saved results.
  prompt.Clear();
  prompt.Answer(1);
  auto again = Load(false);
  TCheckDataPresenter reopened(*again, false, prompt);
  ASSERT_TRUE(reopened.Open());
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_TRUE(StartsWith(Cp1251ToUtf8(prompt.Asked()[0].texts[1]),
                         "Обнаружены результаты правки данных всего выпуска\r"));
  EXPECT_EQ(reopened.LevelFlags, expected);
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(again->Profile.Levels[i].RejFlags, expected[i]) << i;
  EXPECT_EQ(reopened.Rows[200][0], 'x');
  EXPECT_EQ(reopened.Rows[1500][0], '?');

  // "BUFR I" of the same ascent: the levels to 100 hPa, the whole-ascent
  // results offered and loaded over them.
  prompt.Clear();
  prompt.Answer(1);
  auto partI = Load(true);
  ASSERT_LT(partI->Profile.LevelCount, 3000);
  EXPECT_EQ(partI->Profile.Levels[partI->Profile.LevelCount - 1].Pressure, 100);
  TCheckDataPresenter first(*partI, false, prompt);
  ASSERT_TRUE(first.Open());
  EXPECT_EQ(first.LevelFlags,
            tFlagRejArr(expected.begin(), expected.begin() + partI->Profile.LevelCount));
}

}  // namespace
