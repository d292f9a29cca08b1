#include "checkdata/RejectFlagsFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TestMessage.h"
#include "TestProfile.h"
#include "TestSupport.h"
#include "model/Error.h"

namespace {

struct TCheckResults : ::testing::Test {
  TTempDir dir;
  std::unique_ptr<TTestMessage> msg = std::make_unique<TTestMessage>();
  void SetUp() override {
    msg->SourceFile = dir / "27612_2024030500.info";
    SetLevels(*msg, BuildProfile(100, 31));
  }
  std::string Records(const std::vector<tAscentLevel>& levels, size_t n) {
    return std::string(reinterpret_cast<const char*>(levels.data()), sizeof(tAscentLevel) * n);
  }
};

TEST_F(TCheckResults, FileNamesDeriveFromTheAscentFile) {
  msg->PartI = true;
  EXPECT_EQ(RejectFlagsFileName(*msg), dir / "27612_2024030500.rjI");
  msg->PartI = false;
  EXPECT_EQ(RejectFlagsFileName(*msg), dir / "27612_2024030500.rjII");
  // Saving and loading use the same companion name.
  EXPECT_EQ(ShearFlagsFileName(RejectFlagsFileName(*msg)), dir / "27612_2024030500.rjII.w");
}

TEST_F(TCheckResults, SavedWhenAFlagIsSetDeletedWhenNone) {
  msg->PartI = false;
  msg->Levels[5].RejFlags = rfTemp;
  ASSERT_TRUE(SaveRejectFlags(*msg));
  const std::string file = ReadTestFile(dir / "27612_2024030500.rjII");
  ASSERT_EQ(file.size(), 64u * 100);
  EXPECT_EQ(file[5 * 64], 1);
  EXPECT_EQ(file.substr(5 * 64, 64),
            std::string(reinterpret_cast<const char*>(&msg->Levels[5]), 64));
  EXPECT_EQ(ReadTestFile(dir / "27612_2024030500.rjI"), "<missing>");

  msg->Levels[5].RejFlags = 0;
  ASSERT_TRUE(SaveRejectFlags(*msg));
  EXPECT_EQ(ReadTestFile(dir / "27612_2024030500.rjII"), "<missing>");
  // Deleting a file that is not there is no error.
  EXPECT_TRUE(SaveRejectFlags(*msg));
}

TEST_F(TCheckResults, SaveThenLoadRestoresLevelsAndWindShear) {
  msg->PartI = false;
  msg->ShearCount = 3;
  for (int i = 0; i < 3; ++i) msg->Shears[i].Pressure = 300 - 50 * i;
  msg->Shears[1].RejFlags = sfShearAbove;
  const uint8_t flags[] = {rfTemp, rfHumidity, rfWind, rfAll, rfPosition | rfHeight};
  for (int i = 0; i < 5; ++i) msg->Levels[i * 17].RejFlags = flags[i];
  const std::vector<tAscentLevel> saved(msg->Levels.begin(), msg->Levels.begin() + 100);
  ASSERT_TRUE(SaveRejectFlags(*msg));
  EXPECT_EQ(ReadTestFile(dir / "27612_2024030500.rjII.w").size(), 3u * 64);

  auto fresh = std::make_unique<TTestMessage>();
  fresh->SourceFile = msg->SourceFile;
  fresh->PartI = false;
  SetLevels(*fresh, BuildProfile(100, 31));
  fresh->ShearCount = 3;
  ASSERT_TRUE(LoadRejectFlags(*fresh, RejectFlagsFileName(*fresh)));
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(std::memcmp(&fresh->Levels[i], &saved[i], 64), 0) << "level " << i;
  EXPECT_EQ(fresh->Shears[1].RejFlags, sfShearAbove);
  EXPECT_EQ(fresh->Shears[2].Pressure, 200);
}

TEST_F(TCheckResults, LongerFileFitsBUFRIButIsRefusedForBUFRII) {
  std::vector<tAscentLevel> other = BuildProfile(120, 77);
  for (auto& l : other) l.RejFlags = rfWind;
  const std::string name = dir / "old.rjI";
  WriteTestFile(name, Records(other, 120));

  msg->PartI = true;
  ASSERT_TRUE(LoadRejectFlags(*msg, name));
  EXPECT_EQ(msg->LevelCount, 100);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(std::memcmp(&msg->Levels[i], &other[i], 64), 0);

  SetLevels(*msg, BuildProfile(100, 31));
  const std::vector<tAscentLevel> before(msg->Levels.begin(), msg->Levels.begin() + 100);
  msg->PartI = false;
  EXPECT_FALSE(LoadRejectFlags(*msg, name));
  for (int i = 0; i < 100; ++i) ASSERT_EQ(std::memcmp(&msg->Levels[i], &before[i], 64), 0);
}

TEST_F(TCheckResults, ShorterFileReplacesOnlyItsLevels) {
  std::vector<tAscentLevel> other = BuildProfile(80, 78);
  other[3].RejFlags = rfAll;
  const std::string name = dir / "short.rjI";
  // 80 whole records and a torn one: the torn record is not read.
  WriteTestFile(name, Records(other, 80) + std::string(40, '\x07'));
  const tAscentLevel level80 = msg->Levels[80];
  msg->PartI = false;
  ASSERT_TRUE(LoadRejectFlags(*msg, name));
  EXPECT_EQ(msg->Levels[3].RejFlags, rfAll);
  EXPECT_EQ(std::memcmp(&msg->Levels[79], &other[79], 64), 0);
  EXPECT_EQ(std::memcmp(&msg->Levels[80], &level80, 64), 0);
}

TEST_F(TCheckResults, MissingOrEmptyFilesChangeNothing) {
  const std::vector<tAscentLevel> before(msg->Levels.begin(), msg->Levels.begin() + 100);
  EXPECT_TRUE(LoadRejectFlags(*msg, dir / "none.rjI"));
  WriteTestFile(dir / "empty.rjI", "");
  EXPECT_TRUE(LoadRejectFlags(*msg, dir / "empty.rjI"));
  for (int i = 0; i < 100; ++i) ASSERT_EQ(std::memcmp(&msg->Levels[i], &before[i], 64), 0);
}

TEST_F(TCheckResults, NoWindShearRecordsNoWindShearFile) {
  msg->PartI = true;
  msg->ShearCount = 0;
  msg->Levels[0].RejFlags = rfTemp;
  // A companion left from elsewhere is neither deleted, overwritten nor read.
  WriteTestFile(dir / "27612_2024030500.rjI.w", std::string(64, '\x0F'));
  ASSERT_TRUE(SaveRejectFlags(*msg));
  EXPECT_EQ(ReadTestFile(dir / "27612_2024030500.rjI.w"), std::string(64, '\x0F'));
  ASSERT_TRUE(LoadRejectFlags(*msg, RejectFlagsFileName(*msg)));
  EXPECT_EQ(msg->Shears[0].RejFlags, 0);
}

TEST_F(TCheckResults, WindShearCompanionTooLongForBUFRIIRefusesTheWholeLoad) {
  msg->PartI = false;
  msg->ShearCount = 1;
  std::vector<tAscentLevel> other = BuildProfile(10, 79);
  other[0].RejFlags = rfTemp;
  WriteTestFile(dir / "x.rjII", Records(other, 10));
  WriteTestFile(dir / "x.rjII.w", std::string(128, '\x02'));
  const tAscentLevel first = msg->Levels[0];
  EXPECT_FALSE(LoadRejectFlags(*msg, dir / "x.rjII"));
  EXPECT_EQ(std::memcmp(&msg->Levels[0], &first, 64), 0);
}

TEST_F(TCheckResults, ApplyRejectFlagsNeedsOneFlagPerLevel) {
  tFlagRejArr short99(99, rfTemp);
  EXPECT_FALSE(ApplyRejectFlags(*msg, &short99));
  for (int i = 0; i < 100; ++i) ASSERT_EQ(msg->Levels[i].RejFlags, 0);

  tFlagRejArr flags(100, 0);
  flags[42] = rfWind;
  msg->ShearCount = 2;
  tFlagRejArr shears = {0, sfAll};
  tFlagRejArr badShears = {1};
  EXPECT_FALSE(ApplyRejectFlags(*msg, &flags, &badShears));
  EXPECT_EQ(msg->Levels[42].RejFlags, 0);
  EXPECT_TRUE(ApplyRejectFlags(*msg, &flags, &shears));
  EXPECT_EQ(msg->Levels[42].RejFlags, rfWind);
  EXPECT_EQ(msg->Shears[1].RejFlags, sfAll);
  // An array not given leaves those flags alone.
  tFlagRejArr none(100, 0);
  EXPECT_TRUE(ApplyRejectFlags(*msg, &none, nullptr));
  EXPECT_EQ(msg->Shears[1].RejFlags, sfAll);
  EXPECT_TRUE(ApplyRejectFlags(*msg, nullptr, nullptr));
}

TEST_F(TCheckResults, FileErrorsAreRaised) {
  msg->SourceFile = dir / "no/such/folder/a.info";
  msg->Levels[1].RejFlags = rfTemp;
  EXPECT_THROW(SaveRejectFlags(*msg), EAeroError);
}

}  // namespace
