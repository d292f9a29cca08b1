/*
 * Tests saving and loading the reject flags of a checked ascent as a file of raw 64-byte level
 * records beside the ascent file, with a ".w" companion for the wind shear records. The fixture
 * gives each test a temporary directory and a 100-level message whose SourceFile sits in it, and
 * the expected file names follow from that path and Product.PartI. Loading is checked for how
 * flags go back onto the current levels, and for what AscentChanged and Unplaced report when the
 * profile no longer matches the saved one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TestMessage.h"
#include "TestProfile.h"
#include "TestSupport.h"
#include "base/Error.h"
#include "checkdata/RejectFlagsFile.h"

namespace {

struct TCheckResults : ::testing::Test {
  TTempDir dir;
  std::unique_ptr<TTestMessage> msg = std::make_unique<TTestMessage>();
  void SetUp() override {
    msg->Ascent.SourceFile = dir / "27612_2024030500.info";
    SetLevels(*msg, BuildProfile(100, 31));
  }
  // Returns the raw bytes of the first n levels, the form the files hold. n may be below
  // levels.size() to write a shorter file.
  std::string Records(const std::vector<tAscentLevel>& levels, size_t n) {
    return std::string(reinterpret_cast<const char*>(levels.data()), sizeof(tAscentLevel) * n);
  }
};

TEST_F(TCheckResults, FileNamesDeriveFromTheAscentFile) {
  msg->Product.PartI = true;
  // The .info extension gives way to .rjI or .rjII, according to PartI.
  EXPECT_EQ(RejectFlagsFileName(*msg), dir / "27612_2024030500.rjI");
  msg->Product.PartI = false;
  EXPECT_EQ(RejectFlagsFileName(*msg), dir / "27612_2024030500.rjII");
  // Saving and loading use the same companion name.
  EXPECT_EQ(ShearFlagsFileName(RejectFlagsFileName(*msg)), dir / "27612_2024030500.rjII.w");
}

TEST_F(TCheckResults, SavedWhenAFlagIsSetDeletedWhenNone) {
  msg->Product.PartI = false;
  msg->Profile.Levels[5].RejFlags = rfTemp;
  ASSERT_TRUE(SaveRejectFlags(*msg));
  const std::string file = ReadTestFile(dir / "27612_2024030500.rjII");
  // The file holds one 64-byte record for each of the 100 levels, not only for the flagged one.
  ASSERT_EQ(file.size(), 64u * 100);
  // After rfTemp is set, the first byte of record 5 is expected to be 1, and the whole record is
  // the level's own bytes.
  EXPECT_EQ(file[5 * 64], 1);
  EXPECT_EQ(file.substr(5 * 64, 64),
            std::string(reinterpret_cast<const char*>(&msg->Profile.Levels[5]), 64));
  // With PartI false only the .rjII is written; ReadTestFile yields "<missing>" for a file that is
  // absent.
  EXPECT_EQ(ReadTestFile(dir / "27612_2024030500.rjI"), "<missing>");

  msg->Profile.Levels[5].RejFlags = 0;
  // With no flag left, saving removes the file rather than writing a file of zero flags.
  ASSERT_TRUE(SaveRejectFlags(*msg));
  EXPECT_EQ(ReadTestFile(dir / "27612_2024030500.rjII"), "<missing>");
  // Deleting a file that is not there is no error.
  EXPECT_TRUE(SaveRejectFlags(*msg));
}

TEST_F(TCheckResults, SaveThenLoadRestoresLevelsAndWindShear) {
  msg->Product.PartI = false;
  msg->Profile.ShearCount = 3;
  // The shear records lie at 300, 250 and 200 hPa.
  for (int i = 0; i < 3; ++i) msg->Profile.Shears[i].Pressure = 300 - 50 * i;
  msg->Profile.Shears[1].RejFlags = sfShearAbove;
  const uint8_t flags[] = {rfTemp, rfHumidity, rfWind, rfAll, rfPosition | rfHeight};
  // Levels 0, 17, 34, 51 and 68 get a different flag each.
  for (int i = 0; i < 5; ++i) msg->Profile.Levels[i * 17].RejFlags = flags[i];
  const std::vector<tAscentLevel> saved(msg->Profile.Levels.begin(),
                                        msg->Profile.Levels.begin() + 100);
  ASSERT_TRUE(SaveRejectFlags(*msg));
  // All three shear records are written to the companion, 64 bytes each.
  EXPECT_EQ(ReadTestFile(dir / "27612_2024030500.rjII.w").size(), 3u * 64);

  // A fresh message, built the same way but with no flags, stands for the ascent loaded again.
  auto fresh = std::make_unique<TTestMessage>();
  fresh->Ascent.SourceFile = msg->Ascent.SourceFile;
  fresh->Product.PartI = false;
  SetLevels(*fresh, BuildProfile(100, 31));
  fresh->Profile.ShearCount = 3;
  for (int i = 0; i < 3; ++i) fresh->Profile.Shears[i].Pressure = 300 - 50 * i;
  const tRejectFlagsLoad outcome = LoadRejectFlags(*fresh, RejectFlagsFileName(*fresh));
  // With the same profile, nothing is reported changed or unplaced, and every level comes back
  // byte-equal to the saved one, flags included.
  EXPECT_FALSE(outcome.AscentChanged);
  EXPECT_EQ(outcome.Unplaced, 0);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(std::memcmp(&fresh->Profile.Levels[i], &saved[i], 64), 0) << "level " << i;
  EXPECT_EQ(fresh->Profile.Shears[1].RejFlags, sfShearAbove);
}

// The sounding software may process an ascent again after its check was
// saved.  Only the flags come back, only onto levels whose time and pressure
// still match; the values of the ascent as loaded now stand.
TEST_F(TCheckResults, OnlyFlagsOfMatchingLevelsAreTakenFromTheFile) {
  struct tCase {
    const char* name;
    bool partI;
    const char* ext;
    int records;                                    // records written, taken from the saved ascent
    void (*reprocess)(std::vector<tAscentLevel>&);  // what changed since
    std::vector<int> expectPlaced;                  // levels whose flag comes back
    bool changed;
    int unplaced;
  };
  const auto none = [](std::vector<tAscentLevel>&) {};
  // Levels 10, 20, 30 and 95 carry the saved flags. Changed values alone still place every flag
  // but report AscentChanged. Re-timing levels 20 to 29 loses level 20's flag and counts one
  // unplaced. A 90-record file has no flag for level 95, and cutting the profile to 93 levels
  // leaves record 95 unplaced. When the extension and PartI disagree, the differing counts are
  // expected, and AscentChanged stays false with nothing unplaced.
  const tCase cases[] = {
      {"unchanged", false, ".rjII", 100, none, {10, 20, 30, 95}, false, 0},
      {"temperatures changed",
       false,
       ".rjII",
       100,
       [](std::vector<tAscentLevel>& v) {
         for (auto& l : v) l.Temp += 0.4f;
       },
       {10, 20, 30, 95},
       true,
       0},
      {"levels 20 to 29 re-timed",
       false,
       ".rjII",
       100,
       [](std::vector<tAscentLevel>& v) {
         for (int i = 20; i < 30; ++i) v[i].Time += 1;
       },
       {10, 30, 95},
       true,
       1},
      {"fewer records than levels", false, ".rjII", 90, none, {10, 20, 30}, true, 0},
      {"more records than levels",
       false,
       ".rjII",
       100,
       [](std::vector<tAscentLevel>& v) { v.resize(93); },
       {10, 20, 30},
       true,
       1},
      // A whole-ascent file over "BUFR I", a "BUFR I" file over "BUFRII":
      // the counts differ by design.
      {"rjII over BUFR I",
       true,
       ".rjII",
       100,
       [](std::vector<tAscentLevel>& v) { v.resize(93); },
       {10, 20, 30},
       false,
       0},
      {"rjI over BUFRII", false, ".rjI", 90, none, {10, 20, 30}, false, 0},
  };
  for (const tCase& c : cases) {
    std::vector<tAscentLevel> saved = BuildProfile(100, 31);
    for (int i : {10, 20, 30, 95}) saved[i].RejFlags = rfTemp | rfWind;
    // The file name carries only the extension under test; the path goes to LoadRejectFlags
    // directly.
    const std::string name = dir / (std::string("a") + c.ext);
    WriteTestFile(name, Records(saved, c.records));

    std::vector<tAscentLevel> now = BuildProfile(100, 31);
    c.reprocess(now);
    now[50].RejFlags = rfHeight;  // a flag the file does not carry for a loaded level
    SetLevels(*msg, now);
    msg->Product.PartI = c.partI;
    const tRejectFlagsLoad outcome = LoadRejectFlags(*msg, name);
    EXPECT_EQ(outcome.AscentChanged, c.changed) << c.name;
    EXPECT_EQ(outcome.Unplaced, c.unplaced) << c.name;
    for (int i = 0; i < msg->Profile.LevelCount; ++i) {
      // Starts from the current level, so the file may differ from it only in RejFlags.
      tAscentLevel want = now[i];
      const bool placed =
          std::find(c.expectPlaced.begin(), c.expectPlaced.end(), i) != c.expectPlaced.end();
      // Level 50's own flag gives way to the file's (none) like any matched level.
      want.RejFlags = placed ? rfTemp | rfWind : 0;
      // Whole records are compared, so every value must be that of the current ascent and not of
      // the file.
      ASSERT_EQ(std::memcmp(&msg->Profile.Levels[i], &want, 64), 0) << c.name << " level " << i;
    }
  }
}

TEST_F(TCheckResults, ATornRecordIsNotRead) {
  std::vector<tAscentLevel> saved = BuildProfile(100, 31);
  saved[79].RejFlags = rfAll;
  const std::string name = dir / "short.rjII";
  // The file holds 80 whole records followed by 40 bytes of a partial one.
  WriteTestFile(name, Records(saved, 80) + std::string(40, '\x07'));
  msg->Product.PartI = false;
  LoadRejectFlags(*msg, name);
  // Record 79 is whole, so its flag is placed; the partial bytes give level 80 nothing.
  EXPECT_EQ(msg->Profile.Levels[79].RejFlags, rfAll);
  EXPECT_EQ(msg->Profile.Levels[80].RejFlags, 0);
}

TEST_F(TCheckResults, MissingOrEmptyFilesChangeNothing) {
  const std::vector<tAscentLevel> before(msg->Profile.Levels.begin(),
                                         msg->Profile.Levels.begin() + 100);
  // Both an absent file and a zero-length file report no change and leave every level
  // byte-identical.
  EXPECT_FALSE(LoadRejectFlags(*msg, dir / "none.rjI").AscentChanged);
  WriteTestFile(dir / "empty.rjI", "");
  EXPECT_FALSE(LoadRejectFlags(*msg, dir / "empty.rjI").AscentChanged);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(std::memcmp(&msg->Profile.Levels[i], &before[i], 64), 0);
}

TEST_F(TCheckResults, NoWindShearRecordsNoWindShearFile) {
  msg->Product.PartI = true;
  msg->Profile.ShearCount = 0;
  msg->Profile.Levels[0].RejFlags = rfTemp;
  // A companion left from elsewhere is neither deleted, overwritten nor read.
  WriteTestFile(dir / "27612_2024030500.rjI.w", std::string(64, '\x0F'));
  ASSERT_TRUE(SaveRejectFlags(*msg));
  EXPECT_EQ(ReadTestFile(dir / "27612_2024030500.rjI.w"), std::string(64, '\x0F'));
  LoadRejectFlags(*msg, RejectFlagsFileName(*msg));
  // With ShearCount 0, loading sets no shear flag.
  EXPECT_EQ(msg->Profile.Shears[0].RejFlags, 0);
}

TEST_F(TCheckResults, WindShearFlagsArePlacedByTheSameRule) {
  msg->Product.PartI = false;
  msg->Profile.ShearCount = 2;
  msg->Profile.Shears[0].Pressure = 300;
  msg->Profile.Shears[1].Pressure = 200;
  // Three saved shear records stand against two current ones.
  std::vector<tWindShearLevel> saved(msg->Profile.Shears.begin(), msg->Profile.Shears.begin() + 3);
  saved[0].RejFlags = sfShearAbove;
  saved[1].Pressure = 250;  // processed again since
  saved[1].RejFlags = sfAll;
  saved[2].RejFlags = sfAll;
  // An empty level file is enough for the companion to be read.
  WriteTestFile(dir / "x.rjII", "");
  WriteTestFile(dir / "x.rjII.w",
                std::string(reinterpret_cast<const char*>(saved.data()), 3 * sizeof(saved[0])));
  const tRejectFlagsLoad outcome = LoadRejectFlags(*msg, dir / "x.rjII");
  EXPECT_TRUE(outcome.AscentChanged);
  // Record 0 matches the shear at 300 hPa. Record 1, now at 250 hPa, and record 2, which has no
  // counterpart, are the two unplaced, so shear 1 stays unflagged.
  EXPECT_EQ(outcome.Unplaced, 2);
  EXPECT_EQ(msg->Profile.Shears[0].RejFlags, sfShearAbove);
  EXPECT_EQ(msg->Profile.Shears[1].RejFlags, 0);
}

TEST_F(TCheckResults, ApplyRejectFlagsNeedsOneFlagPerLevel) {
  tFlagRejArr short99(99, rfTemp);
  // A count mismatch returns false and changes nothing: 99 flags for 100 levels leave every level
  // clear.
  EXPECT_FALSE(ApplyRejectFlags(*msg, &short99));
  for (int i = 0; i < 100; ++i) ASSERT_EQ(msg->Profile.Levels[i].RejFlags, 0);

  tFlagRejArr flags(100, 0);
  flags[42] = rfWind;
  msg->Profile.ShearCount = 2;
  tFlagRejArr shears = {0, sfAll};
  tFlagRejArr badShears = {1};
  // A one-element shear array with ShearCount 2 fails the whole call, so level 42 is not set
  // either.
  EXPECT_FALSE(ApplyRejectFlags(*msg, &flags, &badShears));
  EXPECT_EQ(msg->Profile.Levels[42].RejFlags, 0);
  EXPECT_TRUE(ApplyRejectFlags(*msg, &flags, &shears));
  EXPECT_EQ(msg->Profile.Levels[42].RejFlags, rfWind);
  EXPECT_EQ(msg->Profile.Shears[1].RejFlags, sfAll);
  // An array not given leaves those flags alone.
  tFlagRejArr none(100, 0);
  // A null array leaves that kind of flag as it was, and both null is accepted.
  EXPECT_TRUE(ApplyRejectFlags(*msg, &none, nullptr));
  EXPECT_EQ(msg->Profile.Shears[1].RejFlags, sfAll);
  EXPECT_TRUE(ApplyRejectFlags(*msg, nullptr, nullptr));
}

// Saving into a directory that does not exist throws EAeroError rather than returning false. Level
// 1 is flagged so that the save really has to write.
TEST_F(TCheckResults, FileErrorsAreRaised) {
  msg->Ascent.SourceFile = dir / "no/such/folder/a.info";
  msg->Profile.Levels[1].RejFlags = rfTemp;
  EXPECT_THROW(SaveRejectFlags(*msg), EAeroError);
}

}  // namespace
