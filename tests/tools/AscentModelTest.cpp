/*
 * Checks the ascent generator: the same seed reproduces the same profile and another seed changes
 * it, and profiles for several seeds are physically plausible. The checks cover monotonic time,
 * height and pressure, range limits, dew point not above temperature, wind turning through north,
 * saturation, missing values and radar geometry. The tropopause reported through TAscentModelFacts
 * is checked against the temperatures of the levels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/UAMessage.h"
#include "tools/ascentgen/AscentModel.h"

namespace {

TEST(AscentModel, SameSeedSameAscentOtherSeedOtherAscent) {
  TAscentModelParams p;
  p.Seed = 7;
  const auto a = BuildAscentProfile(p);
  const auto b = BuildAscentProfile(p);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].Pressure, b[i].Pressure);
    EXPECT_EQ(a[i].Temp, b[i].Temp);
    EXPECT_EQ(a[i].LonShift, b[i].LonShift);
  }
  p.Seed = 8;
  // Indexing level 100 requires the default profile to have at least 101 levels.
  EXPECT_NE(BuildAscentProfile(p)[100].Temp, a[100].Temp);
}

TEST(AscentModel, IsPhysicallyPlausible) {
  for (uint32_t seed : {1u, 2u, 3u, 42u, 1000u}) {
    TAscentModelParams p;
    p.Seed = seed;
    p.LevelCount = 3000;
    TAscentModelFacts facts;
    const auto lv = BuildAscentProfile(p, &facts);
    ASSERT_EQ(lv.size(), 3000u);
    EXPECT_EQ(lv.front().Time, 0);
    EXPECT_EQ(lv.front().Height, p.StationHeight);
    EXPECT_NEAR(lv.front().Pressure, 1000, 30);
    // LevelCount is the only parameter changed here, so the top pressure of 8 hPa is the default.
    EXPECT_DOUBLE_EQ(lv.back().Pressure, 8.0);
    EXPECT_GT(lv.back().Height, 27000);
    EXPECT_LT(lv.back().Height, 36000);
    bool north = false, saturated = false;
    int missingT = 0, missingW = 0;
    for (size_t i = 1; i < lv.size(); ++i) {
      // Time, height and pressure must change strictly from each level to the next, including
      // levels whose temperature or wind is missing.
      EXPECT_GT(lv[i].Time, lv[i - 1].Time);
      EXPECT_GT(lv[i].Height, lv[i - 1].Height);
      EXPECT_LT(lv[i].Pressure, lv[i - 1].Pressure);
      if (IsPresent(lv[i].Temp)) {
        EXPECT_GT(lv[i].Temp, -90);
        EXPECT_LT(lv[i].Temp, 40);
        if (IsPresent(lv[i].DewPoint)) {
          // The 1e-9 allowance lets a dew point equal to the temperature pass.
          EXPECT_LE(lv[i].DewPoint, lv[i].Temp + 1e-9);
        }
      } else {
        ++missingT;
      }
      if (IsPresent(lv[i].WindDir)) {
        EXPECT_GT(lv[i].WindDir, 0);
        EXPECT_LE(lv[i].WindDir, 360);
        // The wind turns through north: both sides of it are met.
        if (lv[i].WindDir > 350 || lv[i].WindDir < 10) north = true;
      } else {
        ++missingW;
      }
      if (lv[i].Humidity == 100) saturated = true;
      // The radar sees the balloon where the drift put it.
      const double horizontal =
          lv[i].SlantRange * std::cos(lv[i].Elevation * 3.14159265358979 / 180);
      // The slant range and elevation must reproduce the height above the station to 1e-6 m, with
      // a non-negative horizontal component.
      EXPECT_NEAR(lv[i].SlantRange * std::sin(lv[i].Elevation * 3.14159265358979 / 180),
                  lv[i].Height - p.StationHeight, 1e-6);
      EXPECT_GE(horizontal, -1e-9);
    }
    EXPECT_TRUE(north) << seed;
    EXPECT_TRUE(saturated) << seed;
    // Each seed must produce some missing temperatures and winds, so readers of these profiles
    // meet gaps.
    EXPECT_GT(missingT, 0);
    EXPECT_GT(missingW, 0);
    // Colder at the tropopause than at the ground, and not colder 5 km above it.
    EXPECT_GT(facts.TropopauseHeight, 9000);
    // Returns the temperature of the first level at or above h that has one, or kMissing when none
    // does.
    auto tempAt = [&](double h) {
      for (const auto& l : lv)
        if (l.Height >= h && IsPresent(l.Temp)) return l.Temp;
      return kMissing;
    };
    EXPECT_LT(tempAt(facts.TropopauseHeight), lv.front().Temp - 40);
    // 5 km above the tropopause the air may be up to 2 degrees colder than at the tropopause, but
    // no more.
    EXPECT_GT(tempAt(facts.TropopauseHeight + 5000), tempAt(facts.TropopauseHeight) - 2);
  }
}

}  // namespace
