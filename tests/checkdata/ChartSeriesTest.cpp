/*
 * Tests the pieces that turn a sounding into chart series: a standard-atmosphere height used for
 * the height deviation, a wind-direction line split where it crosses north, and point colours
 * picked from series kind, reject flags and selection. It also covers the fill of every series
 * from a message, tip text for marks, and recolouring of chosen levels after flags change.
 * FillCharts gives every series one point per level, so a level's index is also its point index.
 * RecolourLevels and RecolourTrack then change only the colour and selection of points in the
 * ranges they are given.
 */
#include <gtest/gtest.h>

#include "ProfileBuilder.h"
#include "checkdata/ChartSeries.h"
#include "checkdata/StandardAtmosphere.h"
#include "checkdata/WindProfileSeries.h"

namespace {

constexpr double M = kMissing;

TEST(StandardAtmosphere, LayerBoundaries) {
  EXPECT_NEAR(StandardAtmosphereHeight(1013.25), 0.0, 1e-9);
  EXPECT_NEAR(StandardAtmosphereHeight(226.32), 11000.0, 1.0);
  // A pressure just above a boundary lies just below it in height and goes through the lower
  // layer's formula; each boundary is checked from both sides, so adjacent layers must meet
  // without a jump.
  EXPECT_NEAR(StandardAtmosphereHeight(226.32 + 1e-9), 11000.0, 1.0);  // the formula below
  EXPECT_NEAR(StandardAtmosphereHeight(54.7487), 20000.0, 1.0);
  EXPECT_NEAR(StandardAtmosphereHeight(54.7487 + 1e-9), 20000.0, 1.0);
  EXPECT_NEAR(StandardAtmosphereHeight(8.68014), 32000.0, 1.0);
  EXPECT_NEAR(StandardAtmosphereHeight(8.68014 + 1e-9), 32000.0, 1.0);
  EXPECT_NEAR(StandardAtmosphereHeight(500), 5574.0, 1.0);
  // Above the last listed boundary, height still rises as pressure falls.
  EXPECT_GT(StandardAtmosphereHeight(3), StandardAtmosphereHeight(5));
}

struct tPt {
  double X, Y;
  bool Missing;
};
// Copies out only position and the missing mark, so ExpectPoints ignores colours and other fields.
std::vector<tPt> Plain(const std::vector<tChartPoint>& pts) {
  std::vector<tPt> out;
  for (const auto& p : pts) out.push_back({p.X, p.Y, p.Missing});
  return out;
}
void ExpectPoints(const std::vector<tChartPoint>& got, const std::vector<tPt>& want,
                  const char* name) {
  const auto g = Plain(got);
  // On a size mismatch the ASSERT returns from this helper only; the caller's loop goes on with
  // its next case.
  ASSERT_EQ(g.size(), want.size()) << name;
  for (size_t i = 0; i < g.size(); ++i) {
    EXPECT_NEAR(g[i].X, want[i].X, 1e-9) << name << " point " << i;
    EXPECT_NEAR(g[i].Y, want[i].Y, 1e-9) << name << " point " << i;
    EXPECT_EQ(g[i].Missing, want[i].Missing) << name << " point " << i;
  }
}

TEST(WindProfileSeries, LineLeavesAtOneEdgeAndReentersAtTheOther) {
  struct tCase {
    const char* name;
    std::vector<std::pair<double, double>> in;  // direction, pressure
    std::vector<tPt> out;
  };
  // Where the shorter turn between two directions passes north, the line gets a point at 360, a
  // missing break at the same place, and a point at 0, at a pressure interpolated linearly. For
  // 355→5, 5 of the 10 degrees come before north, so halfway from 900 to 800 gives 850; 5→345
  // reaches 0 after 5 of 20 degrees, giving 975. A difference of exactly 180 adds nothing, nor
  // does 200→30, whose short way of 170 degrees stays clear of north.
  const tCase cases[] = {
      {"350 355 5 10: up through 360",
       {{350, 1000}, {355, 900}, {5, 800}, {10, 700}},
       {{350, 1000, false},
        {355, 900, false},
        {360, 850, false},
        {360, 850, true},
        {0, 850, false},
        {5, 800, false},
        {10, 700, false}}},
      {"5 to 345: down through 0 a quarter of the way",
       {{5, 1000}, {345, 900}},
       {{5, 1000, false}, {0, 975, false}, {0, 975, true}, {360, 975, false}, {345, 900, false}}},
      {"exactly 180 apart does not cross",
       {{0, 1000}, {180, 900}},
       {{0, 1000, false}, {180, 900, false}}},
      {"turning without crossing",
       {{200, 1000}, {30, 900}},
       {{200, 1000, false}, {30, 900, false}}},
  };
  for (const tCase& c : cases) {
    tWindProfileSeries s;
    for (auto [d, p] : c.in) s.AddPoint(d, p);
    ExpectPoints(s.Points(), c.out, c.name);
  }
}

TEST(ChartSeries, PointColoursByFlagsAndSelection) {
  struct tCase {
    TSeriesKind kind;
    uint8_t flags;
    bool selected;
    tRGB colour;
  };
  // Read from this table: for T only flag 1 changes the colour, Td is rejected by 1 or 2 but not
  // by 4, D stays green even at 31, and XY is rejected only by 16, turning cyan when selected, or
  // red when it is both selected and rejected.
  const tCase cases[] = {
      {TSeriesKind::T, 0, false, clr::Red},       {TSeriesKind::T, 2, false, clr::Red},
      {TSeriesKind::T, 1, false, clr::Blue},      {TSeriesKind::Td, 2, false, clr::Teal},
      {TSeriesKind::Td, 1, false, clr::Teal},     {TSeriesKind::Td, 4, false, clr::Fuchsia},
      {TSeriesKind::dH, 4, false, clr::Lime},     {TSeriesKind::dH, 3, false, clr::Brown},
      {TSeriesKind::V, 8, false, clr::Fuchsia},   {TSeriesKind::V, 0, false, clr::Blue},
      {TSeriesKind::D, 8, false, clr::Green},     {TSeriesKind::D, 31, false, clr::Green},
      {TSeriesKind::XY, 0, false, clr::DarkBlue}, {TSeriesKind::XY, 0, true, clr::Cyan},
      {TSeriesKind::XY, 16, false, clr::Lime},    {TSeriesKind::XY, 16, true, clr::Red},
      {TSeriesKind::XY, 15, true, clr::Cyan},
  };
  for (const tCase& c : cases) {
    const bool rejected = SeriesItemRejected(c.kind, c.flags);
    EXPECT_EQ(PointColour(c.kind, rejected, c.selected), c.colour)
        << static_cast<int>(c.kind) << " flags " << int(c.flags) << " sel " << c.selected;
  }
}

TEST(ChartSeries, FillKeepsPointNumbersAsLevelNumbers) {
  TTestMessage m;
  m.Profile.LevelCount = 4;
  // Level 1 has no pressure, and level 2 lacks temperature, height and direction; each still gets
  // a point in every series, marked missing, so indexes keep matching levels.
  m.Profile.Levels[0] = MakeLevel(1000, 10, 5, 110, 350, 3, 0, 0, sigSurface);
  m.Profile.Levels[1] = MakeLevel(M, 9, 4, 200, 355, 4, 0.01, 0.01);  // no pressure
  m.Profile.Levels[2] = MakeLevel(900, M, 3, M, M, 6, 0.02, M);
  m.Profile.Levels[3] = MakeLevel(800, 5, M, 1950, 10, 8, 0.03, 0.05);
  const tFlagRejArr flags{0, 0, 2, 31};
  const tCheckCharts c = FillCharts(m, flags);
  for (const tChartSeries* s : {&c.T, &c.Td, &c.dH, &c.V, &c.D, &c.XY})
    EXPECT_EQ(s->Points.size(), 4u) << s->Title;
  EXPECT_TRUE(c.HasTrajectory);
  EXPECT_TRUE(c.T.Points[1].Missing);
  EXPECT_TRUE(c.T.Points[2].Missing);
  // A missing T point keeps its pressure as Y and takes kMissingPointX as X.
  EXPECT_EQ(c.T.Points[2].X, kMissingPointX);
  EXPECT_EQ(c.T.Points[2].Y, 900);
  EXPECT_FALSE(c.Td.Points[2].Missing);
  EXPECT_EQ(c.Td.Points[2].Colour, clr::Teal);
  EXPECT_TRUE(c.D.Points[2].Missing);  // speed without direction: no wind point
  EXPECT_TRUE(c.V.Points[2].Missing);
  // The dH value is the level's height minus the standard-atmosphere height at its pressure.
  EXPECT_NEAR(c.dH.Points[0].X, 110 - StandardAtmosphereHeight(1000), 1e-3);
  EXPECT_EQ(c.T.Points[3].Colour, clr::Blue);
  EXPECT_TRUE(c.XY.Points[2].Missing);
  EXPECT_EQ(c.XY.Points[3].X, 0.05);
  EXPECT_EQ(c.XY.Points[3].Y, 0.03);
  // Flags of 31 reject the unselected trajectory point, so it is lime; X and Y come out as 0.05
  // and 0.03, the reverse of MakeLevel's last two values. The direction line below drops levels 1
  // and 2, and its turn 350→10 crosses north halfway, at 900.
  EXPECT_EQ(c.XY.Points[3].Colour, clr::Lime);
  // The direction line holds only the wind levels, split at north.
  ExpectPoints(
      c.DLine,
      {{350, 1000, false}, {360, 900, false}, {360, 900, true}, {0, 900, false}, {10, 800, false}},
      "direction line");
}

TEST(ChartSeries, MissingPointsShowNoTip) {
  // A tip starting with -999 counts as a missing value and shows nothing; -99.5 is a real value
  // and keeps its text.
  EXPECT_EQ(MarkTipText("-999 850.0"), "");
  EXPECT_EQ(MarkTipText("-99.5 850.0"), "-99.5 850.0");
  EXPECT_EQ(MarkTipText("12.3 850.0"), "12.3 850.0");
}

TEST(ChartSeries, NoTrackEmptiesTheTrackSeries) {
  auto m = TProfileBuilder{.Count = 20, .Track = false}.Build();
  // Without a track the XY series is empty rather than full of missing points, while the other
  // series still hold one point per level.
  const tCheckCharts c = FillCharts(*m, tFlagRejArr(20, 0));
  EXPECT_FALSE(c.HasTrajectory);
  EXPECT_TRUE(c.XY.Points.empty());
  EXPECT_EQ(c.T.Points.size(), 20u);
}

TEST(ChartSeries, RecolouringTouchesOnlyTheGivenLevels) {
  auto m = TProfileBuilder{.Count = 10}.Build();
  tFlagRejArr flags(10, 0);
  tCheckCharts c = FillCharts(*m, flags);
  flags.assign(10, 31);
  // Every flag is now 31, yet only levels 3–5 change colour, so the others keep their old colours
  // until recoloured. With 3–5 also passed as the selection, their XY points turn red, rejected
  // and selected.
  RecolourLevels(c, flags, 3, 5, 3, 5);
  for (int i = 0; i < 10; ++i) {
    const bool in = i >= 3 && i <= 5;
    EXPECT_EQ(c.T.Points[i].Colour, in ? clr::Blue : clr::Red) << i;
    EXPECT_EQ(c.XY.Points[i].Colour, in ? clr::Red : clr::DarkBlue) << i;
  }
  // Recolouring the track with selection 8–9 unselects point 4, which turns lime as rejected, and
  // marks point 9 selected.
  RecolourTrack(c, flags, 8, 9);
  EXPECT_EQ(c.XY.Points[4].Colour, clr::Lime);
  EXPECT_EQ(c.XY.Points[9].Colour, clr::Red);
  EXPECT_TRUE(c.XY.Points[9].Selected);
}

}  // namespace
