/*
 * Tests for CompleteStandardLevels, which inserts records at standard pressures into an EDT record
 * series and fills them in. Rec and Edt build a small series in a few lines and set the two header
 * words; Pressures and IsStandard read the result back. Each test runs CompleteStandardLevels once
 * and checks four things: where the new records land, the values they get (extrapolated below the
 * surface or interpolated in log pressure), which records carry both standard flags, and how the
 * header words kEdtLastWindWord and kEdtPartIEndWord shift as records are inserted before or after
 * the ones they point at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/UAMessage.h"
#include "sources/AtmPhysics.h"
#include "sources/EdtStandardLevels.h"
#include "sources/PEXEdtLib.h"

namespace {

constexpr float M = -999.0f;  // missing in the EDT file

// The parameters come in a different order from the record: time is fifth here but first in the
// aggregate, so most tests can leave it out.
tEdtRecord Rec(float p, float t = 0, float u = 50, float h = 0, float time = 0, float dir = 270,
               float speed = 10, float east = 0, float north = 0) {
  // The last three fields start at zero, so a record built here carries no efStandard flag until
  // CompleteStandardLevels sets one.
  return tEdtRecord{time, p, t, u, h, dir, speed, east, north, 0, 0, 0};
}

// The default w3 of 1000 is a last-wind position larger than any series in these tests.
TPEXEdtData Edt(const std::vector<tEdtRecord>& recs, int w3 = 1000, int w6 = 0) {
  TPEXEdtData edt;
  for (const tEdtRecord& r : recs) edt.Add(r);
  // The header words are 16-bit, so these values are narrowed with a cast.
  edt.Header[kEdtLastWindWord] = static_cast<int16_t>(w3);
  edt.Header[kEdtPartIEndWord] = static_cast<int16_t>(w6);
  return edt;
}

// The whole pressure column is compared at once, so an insertion in the wrong place fails with the
// full order shown.
std::vector<float> Pressures(const TPEXEdtData& edt) {
  std::vector<float> p;
  for (int i = 0; i < edt.Count(); ++i) p.push_back(edt.Get(i).Pressure);
  return p;
}

// A record counts as standard only when both flag fields carry efStandard; a record marked in just
// one of them does not.
bool IsStandard(const tEdtRecord& r) { return (r.FlagA & efStandard) && (r.FlagB & efStandard); }

// Gives the position of s between p1 and p2 in log pressure. For example, Fraction(500, 520, 380)
// is about 0.125, and Fraction(400, 520, 380) is about 0.836.
double Fraction(double s, double p1, double p2) { return std::log(s / p1) / std::log(p2 / p1); }

TEST(CompleteStandardLevels, SurfaceExactlyOnAStandardLevel) {
  // The surface lies exactly on 1000 hPa, so no duplicate is added and the surface record itself
  // is flagged standard.
  TPEXEdtData edt = Edt({Rec(1000.0f, 15, 60, 100), Rec(990, 14, 60, 180)});
  CompleteStandardLevels(edt, false);
  ASSERT_EQ(Pressures(edt), (std::vector<float>{1000, 990}));
  EXPECT_TRUE(IsStandard(edt.Get(0)));
  EXPECT_FALSE(IsStandard(edt.Get(1)));
}

TEST(CompleteStandardLevels, LevelBelowTheSurfaceFromTheVirtualTemperature) {
  TPEXEdtData edt = Edt({Rec(950, 18, 70, 500, 0), Rec(940, 17, 70, 590, 20)}, 5, 40);
  CompleteStandardLevels(edt, false);
  ASSERT_EQ(Pressures(edt), (std::vector<float>{1000, 950, 940}));
  const double tv = 291.15 * (1 + 0.00378 * 70 * SaturationPressure(18) / 950);
  EXPECT_NEAR(tv, 292.8, 0.05);
  const tEdtRecord r = edt.Get(0);
  // Worked example: tv is about 292.8; adding 0.00325 * 500 gives 294.4. Multiplying by 29.27 and
  // by ln 0.95 (about -0.0513) gives about -442 m, which puts 1000 hPa near 58 m.
  EXPECT_NEAR(r.Height, 500 + 29.271246552084556 * (tv + 0.00325 * 500) * std::log(0.95), 0.01);
  EXPECT_NEAR(r.Height, 58, 0.5);
  EXPECT_TRUE(IsStandard(r));
  // Only height and pressure can be derived below the surface; every other field must be missing.
  for (float v : {r.Time, r.Temp, r.Humidity, r.WindDir, r.WindSpeed, r.East, r.North, r.Extra})
    EXPECT_TRUE(IsMissing(v));
  // Both header positions follow the surface record they pointed past.
  EXPECT_EQ(edt.Header[kEdtLastWindWord], 6);
  EXPECT_EQ(edt.Header[kEdtPartIEndWord], 41);
}

TEST(CompleteStandardLevels, TwoLevelsBelowASurfaceAt910) {
  TPEXEdtData edt = Edt({Rec(910, 10, 50, 800), Rec(900, 9, 50, 890)}, 0, 0);
  CompleteStandardLevels(edt, false);
  ASSERT_EQ(Pressures(edt), (std::vector<float>{1000, 925, 910, 900}));
  // Both levels lie below the surface at 800 m, with 1000 hPa the lower of the two.
  EXPECT_LT(edt.Get(0).Height, edt.Get(1).Height);
  EXPECT_LT(edt.Get(1).Height, 800);
  EXPECT_EQ(edt.Header[kEdtLastWindWord], 2);  // still the surface record
  EXPECT_EQ(edt.Header[kEdtPartIEndWord], 0);  // none stays none
}

TEST(CompleteStandardLevels, NothingBelowSurfacesOutsideTheRule) {
  struct Case {
    float p, h;
  } cases[] = {{1005, 100}, {880, 1200}, {950, 1000}, {950, 1500}, {940, 0}};
  for (const Case& c : cases) {
    // The second record is only 2 hPa higher up, so no standard level falls between the two
    // records and the count must stay 2.
    TPEXEdtData edt = Edt({Rec(c.p, 10, 50, c.h), Rec(c.p - 2, 10, 50, c.h + 20)});
    CompleteStandardLevels(edt, false);
    EXPECT_EQ(edt.Get(0).Pressure, c.p) << c.p << " hPa, " << c.h << " m";
    EXPECT_EQ(edt.Count(), 2) << c.p;
  }
  // 940 hPa at sea level would put 1000 hPa below -498 m: not added; the
  // levels above the surface are unaffected.
  TPEXEdtData edt = Edt({Rec(940, 15, 50, 0), Rec(900, 12, 50, 350)});
  CompleteStandardLevels(edt, false);
  EXPECT_EQ(Pressures(edt), (std::vector<float>{940, 925, 900}));
}

TEST(CompleteStandardLevels, NoLevelBelowTheSurfaceWithoutItsTemperature) {
  for (int missing = 0; missing < 3; ++missing) {
    tEdtRecord s = Rec(950, 18, 70, 500);
    (missing == 0 ? s.Temp : missing == 1 ? s.Humidity : s.Height) = M;
    TPEXEdtData edt = Edt({s, Rec(940, 17, 70, 590)});
    CompleteStandardLevels(edt, false);
    EXPECT_EQ(Pressures(edt), (std::vector<float>{950, 940})) << missing;
  }
}

TEST(CompleteStandardLevels, InterpolatesInLogPressureBetweenNeighbours) {
  TPEXEdtData edt =
      Edt({Rec(1013, 15, 80, 100, 0), Rec(503, -20, 60, 5500, 1000, 350, 10, -500, 3000),
           Rec(497, -21, 40, 5580, 1010, 10, 10, -1500, 2000)});
  CompleteStandardLevels(edt, false);
  ASSERT_EQ(edt.Count(), 3 + 5);  // 1000, 925, 850, 700 below, 500 between the two
  const std::vector<float> p = Pressures(edt);
  // The indexes run 0:1013, 1:1000, 2:925, 3:850, 4:700, 5:503, 6:500, 7:497.
  const int i = 6;
  ASSERT_EQ(p[i], 500);
  // f is about 0.4985, so the temperature comes out near -20.50.
  const double f = std::log(500.0 / 503) / std::log(497.0 / 503);
  const tEdtRecord r = edt.Get(i);
  EXPECT_NEAR(r.Temp, -20 - f, 1e-4);
  EXPECT_NEAR(r.Humidity, 60 - 20 * f, 1e-4);
  EXPECT_NEAR(r.Height, 5500 + 80 * f, 1e-3);
  EXPECT_NEAR(r.Time, 1000 + 10 * f, 1e-3);
  EXPECT_NEAR(r.East, -500 - 1000 * f, 1e-3);
  EXPECT_NEAR(r.North, 3000 - 1000 * f, 1e-3);
  // The direction, going from 350° to 10°, is checked against InterpolateWind rather than a plain
  // average of the two angles.
  const TWindDS w = InterpolateWind(350, 10, 10, 10, f);
  EXPECT_NEAR(r.WindDir, w.Dir, 1e-4);
  EXPECT_NEAR(r.WindSpeed, w.Speed, 1e-4);
  EXPECT_TRUE(IsStandard(r));
  EXPECT_EQ(edt.Get(i - 1).Pressure, 503);
  EXPECT_FALSE(IsStandard(edt.Get(i - 1)));
}

TEST(CompleteStandardLevels, AGapGetsEveryStandardLevelInIt) {
  TPEXEdtData edt =
      Edt({Rec(520, -15, 60, 5200, 900, 270, 20), Rec(380, -35, 30, 7300, 1300, 270, 30)});
  CompleteStandardLevels(edt, false);
  ASSERT_EQ(Pressures(edt), (std::vector<float>{520, 500, 400, 380}));
  // At 500 hPa f is 0.125, which gives -17.5 °C and 5462.5 m. Both ends have a direction of 270°,
  // so the direction stays at 270°.
  for (int i : {1, 2}) {
    const tEdtRecord r = edt.Get(i);
    const double f = Fraction(r.Pressure, 520, 380);
    EXPECT_NEAR(r.Temp, -15 - 20 * f, 1e-3) << r.Pressure;
    EXPECT_NEAR(r.Height, 5200 + 2100 * f, 1e-2) << r.Pressure;
    EXPECT_NEAR(r.WindSpeed, 20 + 10 * f, 1e-3) << r.Pressure;
    EXPECT_NEAR(r.WindDir, 270, 1e-3) << r.Pressure;
    EXPECT_TRUE(IsStandard(r));
  }
}

TEST(CompleteStandardLevels, MissingValuesStayMissing) {
  // Record a lacks temperature and wind direction, and b lacks humidity and height. The wind speed
  // is present at both ends, yet the expected wind is missing because one direction is missing.
  tEdtRecord a = Rec(520, M, 60, 5200, -1, M, 20, -999, -2500);
  tEdtRecord b = Rec(480, -35, M, M, 1300, 270, 30, -1001, -3500);
  TPEXEdtData edt = Edt({a, b});
  CompleteStandardLevels(edt, false);
  ASSERT_EQ(Pressures(edt), (std::vector<float>{520, 500, 480}));
  const tEdtRecord r = edt.Get(1);
  EXPECT_TRUE(IsMissing(r.Temp));
  EXPECT_TRUE(IsMissing(r.Humidity));
  EXPECT_TRUE(IsMissing(r.Height));
  EXPECT_TRUE(IsMissing(r.Time));  // a negative time is no time
  EXPECT_TRUE(IsMissing(r.WindDir));
  EXPECT_TRUE(IsMissing(r.WindSpeed));
  // Displacements of -999 m and beyond are distances, interpolated as such.
  const double f = Fraction(500, 520, 480);
  EXPECT_NEAR(r.East, -999 - 2 * f, 1e-3);
  EXPECT_NEAR(r.North, -2500 - 1000 * f, 1e-3);
}

TEST(CompleteStandardLevels, LastWindRecordMovesWithInsertions) {
  // Wind up to record 2 (600 hPa); 850/700 are inserted before it, 500 right
  // after it, 400 later.
  std::vector<tEdtRecord> recs = {
      Rec(900, 10, 50, 1000, 0, 200, 5), Rec(800, 5, 50, 2000, 200, 220, 7),
      Rec(600, -5, 50, 4200, 600, 240, 9), Rec(450, -20, 50, 6500, 900, M, M),
      Rec(350, -30, 50, 8100, 1200, M, M)};
  TPEXEdtData edt = Edt(recs, 2);
  CompleteStandardLevels(edt, false);
  ASSERT_EQ(Pressures(edt), (std::vector<float>{900, 850, 800, 700, 600, 500, 450, 400, 350}));
  EXPECT_EQ(edt.Header[kEdtLastWindWord], 4);  // still the 600 hPa record
  // The levels 850 and 700 lie between records that both have wind, so they get a wind.
  EXPECT_FALSE(IsMissing(edt.Get(1).WindDir));
  EXPECT_FALSE(IsMissing(edt.Get(3).WindDir));
  // 500 hPa comes right after the last wind, but 600 hPa does not round to it.
  EXPECT_TRUE(IsMissing(edt.Get(5).WindDir));
  // The 400 hPa level lies between 450 and 350, and neither carries wind.
  EXPECT_TRUE(IsMissing(edt.Get(7).WindDir));
}

// The standard level right after the last record with wind takes that
// record's wind when the record lies on the level as written (whole
// hectopascals from 100 hPa on, tenths above).
TEST(CompleteStandardLevels, LevelJustAboveTheLastWindTakesItsWind) {
  struct Case {
    float last;
    float level;
    bool wind;
  } cases[] = {{500.4f, 500, true},
               {500.6f, 500, false},
               {100.4f, 100, true},
               {70.04f, 70, true},
               {70.06f, 70, false}};
  for (const Case& c : cases) {
    // The second record, 10% lower in pressure, has no wind. Exactly one standard level falls
    // between the two records, so any wind it gets can only come from the last-wind rule.
    TPEXEdtData edt = Edt(
        {Rec(c.last, -20, 50, 5000, 900, 250, 15), Rec(c.last * 0.9f, -22, 50, 5400, 960, M, M)},
        0);
    CompleteStandardLevels(edt, false);
    ASSERT_EQ(edt.Count(), 3) << c.last;
    const tEdtRecord r = edt.Get(1);
    EXPECT_EQ(r.Pressure, c.level);
    if (c.wind) {
      EXPECT_EQ(r.WindDir, 250) << c.last;
      EXPECT_EQ(r.WindSpeed, 15) << c.last;
    } else {
      EXPECT_TRUE(IsMissing(r.WindDir)) << c.last;
    }
    // A new record that carries wind is now the last one with it.
    EXPECT_EQ(edt.Header[kEdtLastWindWord], c.wind ? 1 : 0) << c.last;
  }
}

TEST(CompleteStandardLevels, PartIStopsAt100AndPointsAtIt) {
  std::vector<tEdtRecord> recs = {Rec(160, -55, 5, 13000, 2500), Rec(110, -57, 5, 15800, 2800),
                                  Rec(95, -58, 5, 16700, 2900), Rec(60, -60, 5, 19500, 3200)};
  TPEXEdtData edt = Edt(recs, 3, 0);
  CompleteStandardLevels(edt, true);
  EXPECT_EQ(Pressures(edt), (std::vector<float>{160, 150, 110, 100, 95, 60}));
  EXPECT_EQ(edt.Header[kEdtPartIEndWord], 3);

  edt = Edt(recs, 3, 0);
  CompleteStandardLevels(edt, false);
  EXPECT_EQ(Pressures(edt), (std::vector<float>{160, 150, 110, 100, 95, 70, 60}));
  EXPECT_EQ(edt.Header[kEdtPartIEndWord], 3);  // 70 hPa lies after it

  // A record exactly at 100 hPa: marked, and the header keeps its value.
  edt = Edt({Rec(110, -57, 5, 15800), Rec(100, -57, 5, 16300), Rec(90, -58, 5, 16900)}, 2, 1);
  CompleteStandardLevels(edt, true);
  EXPECT_EQ(Pressures(edt), (std::vector<float>{110, 100, 90}));
  EXPECT_TRUE(IsStandard(edt.Get(1)));
  EXPECT_EQ(edt.Header[kEdtPartIEndWord], 1);
}

// One gap spanning 150 and 100 hPa still gets both before BUFR I stops.
TEST(CompleteStandardLevels, PartIGapAcross150And100) {
  TPEXEdtData edt =
      Edt({Rec(160, -55, 5, 13000), Rec(90, -58, 5, 16800), Rec(60, -60, 5, 19500)}, 2, 0);
  // Index 2 is the inserted 100 hPa record, and the true flag stops further levels, so 70 and 80
  // are not added in the 90 to 60 span.
  CompleteStandardLevels(edt, true);
  EXPECT_EQ(Pressures(edt), (std::vector<float>{160, 150, 100, 90, 60}));
  EXPECT_EQ(edt.Header[kEdtPartIEndWord], 2);
}

TEST(CompleteStandardLevels, EndsAfter10hPaAndSurvivesOddSeries) {
  TPEXEdtData edt = Edt({Rec(12, -50, 1, 30000), Rec(8, -48, 1, 32000), Rec(5, -45, 1, 35000)});
  CompleteStandardLevels(edt, false);
  // Nothing below 10 hPa is inserted, even though the series goes on to 5 hPa.
  EXPECT_EQ(Pressures(edt), (std::vector<float>{12, 10, 8, 5}));

  TPEXEdtData empty;
  // An empty series must pass through without a fault and stay empty.
  CompleteStandardLevels(empty, true);
  EXPECT_EQ(empty.Count(), 0);

  // Records without a pressure take no part; the level is placed between
  // the records around them that have one.
  edt = Edt({Rec(M, 10, 50, 100), Rec(1010, 10, 50, 150), Rec(M, 9, 50, 200), Rec(990, 9, 50, 300),
             Rec(0, 9, 50, 300)});
  CompleteStandardLevels(edt, false);
  // The records without a pressure (M and the trailing 0) keep their places, and 1000 hPa is
  // placed after the second M.
  EXPECT_EQ(Pressures(edt), (std::vector<float>{M, 1010, M, 1000, 990, 0}));
  // The height is interpolated between 150 m and 300 m, skipping the 200 m of the M record.
  // Fraction(1000, 1010, 990) is about 0.4975, which gives about 224.6 m.
  EXPECT_NEAR(edt.Get(3).Height, 150 + 150 * Fraction(1000, 1010, 990), 1e-3);
}

}  // namespace
