/*
 * Checks how NewLevelFlags derives a level's new flag byte from its old flags, a mode and a mask,
 * and how key modifiers and the mode box choose that mode. It also checks ApplyFlagOperation over
 * a selection, including its count of levels not wholly rejected. The cases show the bit meanings:
 * 1 temperature, 2 dew point, 4 height, 8 wind, 16 position, and 31 the whole level.
 */
#include <gtest/gtest.h>

#include "ProfileBuilder.h"
#include "base/CodePage.h"
#include "base/ScriptedPrompt.h"
#include "checkdata/FlagOperations.h"

namespace {

constexpr double M = kMissing;
using enum TFlagMode;

TEST(FlagOperations, NewFlagsOfOneLevel) {
  struct tCase {
    const char* name;
    tAscentLevel level;
    uint8_t old;
    TFlagMode mode;
    uint8_t mask;
    uint8_t expected;
  };
  const tAscentLevel full = MakeLevel(900);
  // Rejecting temperature also rejects the dew point, and a dew point accepted under a rejected
  // temperature stays rejected. Bits for missing values are dropped, so 31 becomes 27 when the
  // height is missing. The surface level always ends at 0. Old flags of 1 plus a rejected 4 gives
  // 7, because the dew point joins the temperature.
  const tCase cases[] = {
      {"reject temperature brings the dew point", full, 0, Reject, 1, 3},
      {"reject dew point alone", full, 0, Reject, 2, 2},
      {"toggle temperature off leaves the dew point", full, 3, Toggle, 1, 2},
      {"accept temperature leaves the dew point", full, 3, Accept, 1, 2},
      {"accept dew point under a rejected temperature comes back", full, 3, Accept, 2, 3},
      {"toggle level on", full, 0, Toggle, 31, 31},
      {"toggle level with some bits set rejects all", full, 4, Toggle, 31, 31},
      {"toggle level off", full, 31, Toggle, 31, 0},
      {"reject wind where there is none", MakeLevel(900, 1, 1, 1, M, 5), 0, Reject, 8, 0},
      {"toggle wind where there is none", MakeLevel(900, 1, 1, 1, 5, M), 0, Toggle, 8, 0},
      {"reject position with one shift missing", MakeLevel(900, 1, 1, 1, 1, 1, 0.1, M), 0, Reject,
       16, 0},
      {"level mask cleaned of missing height", MakeLevel(900, 1, 1, M), 0, Reject, 31, 27},
      {"level mask on a level with nothing", MakeLevel(900, M, M, M, M, M, M, M), 0, Reject, 31, 0},
      {"missing temperature: no dew point added", MakeLevel(900, M, 1), 0, Reject, 3, 2},
      {"the surface never keeps a flag", MakeLevel(1000, 1, 1, 1, 1, 1, 0, 0, sigSurface), 0,
       Reject, 31, 0},
      {"the surface loses a loaded flag", MakeLevel(1000, 1, 1, 1, 1, 1, 0, 0, sigSurface), 31,
       Accept, 1, 0},
      {"accept everything", full, 31, Accept, 31, 0},
      {"loaded temperature without dew point gains it", full, 1, Reject, 4, 7},
  };
  for (const tCase& c : cases)
    EXPECT_EQ(NewLevelFlags(c.level, c.old, c.mode, c.mask), c.expected) << c.name;
}

TEST(FlagOperations, ModeFromModifiersAndModeBox) {
  struct tCase {
    bool shift, ctrl;
    int box;
    TFlagMode mode;
  };
  // Shift alone gives Reject, Ctrl alone gives Accept, and both give Toggle. With neither, the
  // mode box decides. ModeBoxIndexForF1 returns -1 when neither modifier is held.
  const tCase cases[] = {
      {true, false, kModeAccept, Reject},  {false, true, kModeReject, Accept},
      {true, true, kModeReject, Toggle},   {false, false, kModeReject, Reject},
      {false, false, kModeAccept, Accept}, {false, false, kModeToggle, Toggle},
  };
  for (const tCase& c : cases)
    EXPECT_EQ(FlagModeFor(c.shift, c.ctrl, c.box), c.mode) << c.shift << c.ctrl << c.box;
  EXPECT_EQ(ModeBoxIndexForF1(true, true), kModeToggle);
  EXPECT_EQ(ModeBoxIndexForF1(true, false), kModeReject);
  EXPECT_EQ(ModeBoxIndexForF1(false, true), kModeAccept);
  EXPECT_EQ(ModeBoxIndexForF1(false, false), -1);
}

TEST(FlagOperations, LevelButtonFromTheSurfaceRejectsAllButTheSurface) {
  auto m = TProfileBuilder{.Count = 10}.Build();
  tFlagRejArr flags(10, 0);
  uint16_t clean = CountCleanLevels(flags);
  TScriptedPrompt prompt;
  // Levels 0..4 are selected, but the surface level 0 stays 0. Four levels become 31, so the count
  // drops from 10 to 6.
  ApplyFlagOperation(*m, flags, 0, 4, Reject, 31, clean, prompt);
  EXPECT_EQ(flags, (tFlagRejArr{0, 31, 31, 31, 31, 0, 0, 0, 0, 0}));
  EXPECT_EQ(clean, 6);
  EXPECT_TRUE(prompt.Asked().empty());
  // Toggle decides level by level.
  ApplyFlagOperation(*m, flags, 3, 6, Toggle, 31, clean, prompt);
  EXPECT_EQ(flags, (tFlagRejArr{0, 31, 31, 0, 0, 31, 31, 0, 0, 0}));
  EXPECT_EQ(clean, 6);
  ApplyFlagOperation(*m, flags, 2, 3, Accept, 1, clean, prompt);  // 31 -> 30 counts back
  EXPECT_EQ(flags[2], 30);
  EXPECT_EQ(flags[3], 0);
  EXPECT_EQ(clean, 7);
  ApplyFlagOperation(*m, flags, -1, -1, Reject, 31, clean, prompt);  // no selection
  EXPECT_EQ(clean, 7);
}

TEST(FlagOperations, ImpossibleCounterShowsTheInternalErrorAndCompletes) {
  auto m = TProfileBuilder{.Count = 5}.Build();
  tFlagRejArr flags(5, 0);
  uint16_t clean = 1;  // wrong on purpose: three levels will become 31
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  // The count of 1 cannot drop by three. Two prompts are shown, the flags are still all set, and
  // the count stops at 0 instead of wrapping below zero.
  ApplyFlagOperation(*m, flags, 1, 3, Reject, 31, clean, prompt);
  EXPECT_EQ(flags, (tFlagRejArr{0, 31, 31, 31, 0}));
  EXPECT_EQ(clean, 0);
  ASSERT_EQ(prompt.Asked().size(), 2u);
  // The first prompt's text is held in code page 1251 and is converted to UTF-8 for the
  // comparison.
  EXPECT_EQ(Cp1251ToUtf8(prompt.Asked()[0].Text()), "Внутренняя ошибка, просьба сообщить в КВД!?");
}

TEST(FlagOperations, CounterStartsWithTheLevelsNotWhollyRejected) {
  // A check that starts from loaded partial flags must not report an
  // internal error on its first whole-level rejection.
  EXPECT_EQ(CountCleanLevels({0, 1, 31, 3, 31}), 3);
  auto m = TProfileBuilder{.Count = 3}.Build();
  tFlagRejArr flags{0, 3, 3};
  uint16_t clean = CountCleanLevels(flags);
  TScriptedPrompt prompt;
  // Levels 1 and 2 go from 3 to 31, so the count of 3 drops to 1 without a prompt.
  ApplyFlagOperation(*m, flags, 1, 2, Reject, 31, clean, prompt);
  EXPECT_EQ(clean, 1);
  EXPECT_TRUE(prompt.Asked().empty());
}

}  // namespace
