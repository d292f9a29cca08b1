// A whole ascent made by the generator, read back for both BUFR products.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestSupport.h"
#include "base/DateTime.h"
#include "base/ScriptedPrompt.h"
#include "model/StandardLevels.h"
#include "sources/AtmPhysics.h"
#include "sources/AuxUtils.h"
#include "sources/UAARMMessage.h"
#include "tools/ascentgen/ARMAscentWriter.h"

namespace {

// Pairs the generated records with the levels loaded from them, so that CheckProfile can walk both
// sequences side by side.
struct TLoaded {
  std::vector<TArmRecord> records;
  std::vector<tAscentLevel> levels;
};

class ArmRoundTrip : public ::testing::Test {
 protected:
  TLoaded Load(const TArmProfileParams& params, bool partI) {
    TLoaded out;
    out.records = SyntheticArmProfile(params);
    TArmAscent a;
    a.DataRoot = dir.Path();
    a.NominalTime = EncodeDateTime(2022, 1, 1, 0, 0);
    a.LaunchTime = EncodeDateTime(2021, 12, 31, 23, 15);  // the .stg lies in RAW\2112
    a.StationIndex = 27612;
    // Size 166 with kind byte 1 is the .stg layout that is expected to yield sonde code 76.
    a.StgSize = 166;
    a.StgKindByte = 1;
    a.Records = out.records;
    const TArmAscentFiles files = WriteArmAscent(a);
    TuaARMMessage msg;
    msg.ArmDataFolder = dir.Path();
    msg.TextFolder = dir.Path();
    msg.Station.StationInd = 27612;
    msg.Station.StationLat = 55.75;
    msg.Station.StationLon = 37.6;
    msg.Prompt = &prompt;
    uint8_t code = 0;
    EXPECT_TRUE(msg.AssignSourceFile(files.StgFile, code));
    EXPECT_EQ(code, 76);
    EXPECT_EQ(FormatDateTime(msg.Ascent.LaunchTime), "31.12.2021 23:15:00");
    msg.SetPartI(partI);
    EXPECT_TRUE(msg.LoadAscent());
    // Only the first LevelCount entries count as loaded levels; any later entries of Levels are
    // not copied.
    out.levels.assign(msg.Profile.Levels.begin(),
                      msg.Profile.Levels.begin() + msg.Profile.LevelCount);
    EXPECT_TRUE(prompt.Asked().empty());  // this family asks nothing
    return out;
  }

  TTempDir dir;
  TScriptedPrompt prompt;
};

bool Standard(const tAscentLevel& l) { return (l.Sig & sigStandard) != 0; }

// The generated records come back unchanged and in order, with one standard
// level inserted wherever the series passes one, interpolated in log
// pressure between its two neighbours.
void CheckProfile(const TLoaded& t, double lowestPressure) {
  // next points at the first record not yet matched. A level counts as that record when the
  // pressures are equal and it carries no standard flag. Any other level must be an inserted
  // standard level lying between records next-1 and next.
  size_t next = 0;
  std::vector<double> standards;
  for (size_t i = 0; i < t.levels.size(); ++i) {
    const tAscentLevel& l = t.levels[i];
    if (i > 0) {
      EXPECT_LT(l.Pressure, t.levels[i - 1].Pressure) << i;
    }
    if (next < t.records.size() && l.Pressure == t.records[next].Pressure && !Standard(l)) {
      const TArmRecord& r = t.records[next];
      EXPECT_EQ(l.Time, r.Time);
      EXPECT_EQ(l.Temp, r.Temp);
      EXPECT_EQ(l.Height, r.Height);
      EXPECT_EQ(l.WindSpeed, r.WindSpeed);
      EXPECT_NEAR(l.DewPoint, DewPointFromHumidity(r.Temp, r.Humidity), 1e-4);
      // Only the first record keeps the surface flag; every later record must come back with no
      // flags at all.
      EXPECT_EQ(l.Sig, next == 0 ? sigSurface : 0u);
      ++next;
      continue;
    }
    ASSERT_TRUE(Standard(l)) << i << " " << l.Pressure;
    ASSERT_GT(next, 0u);
    ASSERT_LT(next, t.records.size());
    const TArmRecord& a = t.records[next - 1];
    const TArmRecord& b = t.records[next];
    // f is the level's place in log pressure between its two neighbours. For example, with a =
    // 1010 hPa, b = 990 hPa and a 1000 hPa level, f = ln(1000/1010) / ln(990/1010), which is about
    // 0.50.
    const double f = std::log(l.Pressure / a.Pressure) / std::log(b.Pressure / a.Pressure);
    EXPECT_GT(f, 0);
    EXPECT_LT(f, 1);
    EXPECT_NEAR(l.Temp, a.Temp + (b.Temp - a.Temp) * f, 1e-3) << l.Pressure;
    EXPECT_NEAR(l.Height, a.Height + (b.Height - a.Height) * f, 1e-2) << l.Pressure;
    EXPECT_NEAR(l.Time, a.Time + (b.Time - a.Time) * f, 1e-3) << l.Pressure;
    EXPECT_NEAR(l.WindSpeed, a.WindSpeed + (b.WindSpeed - a.WindSpeed) * f, 1e-3) << l.Pressure;
    EXPECT_TRUE(IsPresent(l.LatShift) && IsPresent(l.LonShift));
    standards.push_back(l.Pressure);
  }
  // The expected levels are the table entries below the first record's pressure and not below
  // lowestPressure, in table order. This matches the order of the loaded levels only because their
  // pressures fall steadily.
  std::vector<double> expected;
  for (double s : kStandardLevels)
    if (s < t.records.front().Pressure && s >= lowestPressure) expected.push_back(s);
  EXPECT_EQ(standards, expected);
}

TEST_F(ArmRoundTrip, BufrIIHasEveryRecordAndEveryStandardLevel) {
  TArmProfileParams p;
  const TLoaded t = Load(p, false);
  ASSERT_GT(t.records.size(), 500u);
  // Every record comes back, plus 16 inserted standard levels; CheckProfile then confirms which
  // levels those are.
  EXPECT_EQ(t.levels.size(), t.records.size() + 16);
  CheckProfile(t, t.records.back().Pressure);
}

TEST_F(ArmRoundTrip, BufrIEndsAt100hPa) {
  TArmProfileParams p;
  const TLoaded t = Load(p, true);
  ASSERT_FALSE(t.levels.empty());
  EXPECT_EQ(t.levels.back().Pressure, 100);
  EXPECT_TRUE(Standard(t.levels.back()));
  // The closing 100 hPa level is cut off, and lowestPressure 101 keeps it out of the expected
  // list. The levels that remain contain ten standard levels, so they came from the first
  // levels.size() - 11 records.
  CheckProfile(TLoaded{std::vector<TArmRecord>(t.records.begin(),
                                               t.records.begin() + (t.levels.size() - 11)),
                       std::vector<tAscentLevel>(t.levels.begin(), t.levels.end() - 1)},
               101);
}

// A station at 500 m with 950 hPa at the surface: 1000 hPa is placed below
// the ground, without time or position, and the balloon drifting south-west
// keeps its position all the way.
TEST_F(ArmRoundTrip, LowStationDriftingSouthWest) {
  TArmProfileParams p;
  p.SurfacePressure = 950;
  p.SurfaceHeight = 500;
  p.SurfaceTemp = 18;
  p.SurfaceHumidity = 70;
  p.DriftNorthEast = false;
  const TLoaded t = Load(p, false);
  ASSERT_EQ(t.levels.size(), t.records.size() + 16);
  const tAscentLevel& below = t.levels[0];
  EXPECT_EQ(below.Pressure, 1000);
  EXPECT_EQ(below.Sig, sigStandard);
  EXPECT_NEAR(below.Height, 58, 0.5);
  EXPECT_TRUE(IsMissing(below.Time));
  EXPECT_TRUE(IsMissing(below.LatShift));
  EXPECT_TRUE(IsMissing(below.Temp));
  EXPECT_EQ(t.levels[1].Sig, sigSurface);
  EXPECT_EQ(t.levels[1].Pressure, 950);
  int southWest = 0;
  // The loop starts at 1 to skip the level placed below the ground, which has no position.
  for (size_t i = 1; i < t.levels.size(); ++i) {
    const tAscentLevel& l = t.levels[i];
    ASSERT_TRUE(IsPresent(l.LatShift) && IsPresent(l.LonShift)) << i;
    // Never the position of the missing marker (about -74 degrees).
    EXPECT_GT(l.LatShift, -5) << i;
    if (l.LatShift < -0.01 && l.LonShift < -0.01) ++southWest;
  }
  EXPECT_GT(southWest, 500);
  // The below-ground level is left out because CheckProfile requires every standard level to sit
  // between two records.
  TLoaded rest{t.records, std::vector<tAscentLevel>(t.levels.begin() + 1, t.levels.end())};
  CheckProfile(rest, t.records.back().Pressure);
}

}  // namespace
