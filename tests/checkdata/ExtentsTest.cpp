/*
 * Checks how ComputeExtents chooses the chart axis ranges from a message and its per-level
 * rejection flags, and how the zoom helpers narrow, widen, shift and cut those ranges. All and
 * Levels build the request and small hand-made profiles. Each test compares the results with
 * values worked out by hand. Pressure gets a sixtieth of its value as margin at each end, and the
 * other axes get fixed margins, minimum widths and hard limits. The empty-profile test pins down
 * those hard limits, and the other tests cut to them.
 */
#include <gtest/gtest.h>

#include "ProfileBuilder.h"
#include "checkdata/ChartSeries.h"
#include "checkdata/Extents.h"
#include "checkdata/StandardAtmosphere.h"
#include "checkdata/Zoom.h"

namespace {

// Shorthand for the missing value, so MakeLevel calls can leave a field empty.
constexpr double M = kMissing;

// Runs ComputeExtents over the whole profile. swr sets ScaleWithoutRejected, and track sets
// HasTrajectory, which is true by default.
tExtents All(const TUAMessage& m, const tFlagRejArr& f, bool swr = false, bool track = true) {
  tExtentsRequest q;
  q.ScaleWithoutRejected = swr;
  q.HasTrajectory = track;
  return ComputeExtents(m, f, q);
}

// Appends the levels in the given order at LevelCount. There is no bound check, so the list must
// fit in Profile.Levels.
std::unique_ptr<TTestMessage> Levels(std::initializer_list<tAscentLevel> levels) {
  auto m = std::make_unique<TTestMessage>(0x01FF);
  for (const tAscentLevel& L : levels) m->Profile.Levels[m->Profile.LevelCount++] = L;
  return m;
}

TEST(Extents, PressureAxis) {
  struct tCase {
    const char* name;
    double pBottom, pTop;
    int count;
    bool allRejected, swr;
    double min, max;
  };
  // Worked numbers: 10..1000 gives 9.833..1016.67. For 1140..3.0, 1159 is cut to 1150 and 2.95 to
  // 3.3. 3.35 * 59/60 = 3.294 is cut to 3.3. With every level rejected and swr set, all levels are
  // used without the sixtieth. A single level at 500 gets 491.67..508.33, then each end is moved a
  // further 2.5 %.
  const tCase cases[] = {
      {"a sixtieth of room each end", 1000, 10, 50, false, false, 10 * 59.0 / 60, 1000 * 61.0 / 60},
      {"cut at the axis limits", 1140, 3.0, 50, false, false, 3.3, 1150},
      {"reaching below 3.36 hPa", 1000, 3.35, 50, false, false, 3.3, 1000 * 61.0 / 60},
      {"every level rejected: all levels without the factors", 1000, 100, 50, true, true, 100,
       1000},
      {"every level rejected but counted", 1000, 100, 50, true, false, 100 * 59.0 / 60,
       1000 * 61.0 / 60},
      {"one level widened to 5 %", 500, 500, 1, false, false, 500 * 59.0 / 60 * 0.975,
       500 * 61.0 / 60 * 1.025},
  };
  for (const tCase& c : cases) {
    auto m = TProfileBuilder{.Count = c.count, .PBottom = c.pBottom, .PTop = c.pTop}.Build();
    // 31 is the whole-level mask, as in the flag operations.
    const tFlagRejArr flags(c.count, c.allRejected ? 31 : 0);
    const tExtents e = All(*m, flags, c.swr);
    // Pressures are held as singles in the level record.
    EXPECT_NEAR(e.Pressure.Min, c.min, 1e-4) << c.name;
    EXPECT_NEAR(e.Pressure.Max, c.max, 1e-4) << c.name;
    // The extra 2.5 % of the single-level case is the only thing allowed below the 3.3 limit.
    EXPECT_GE(e.Pressure.Min, 3.3 * 0.975) << c.name;
  }
}

// With no data, each axis gets its whole fixed range. These are the limits the other tests cut to.
TEST(Extents, EmptyProfileGetsTheWholeAxis) {
  TTestMessage m;
  const tExtents e = All(m, {});
  EXPECT_EQ(e.Pressure, (tRange{3.3, 1150}));
  EXPECT_EQ(e.Temp, (tRange{-110, 50}));
  EXPECT_EQ(e.HeightDev, (tRange{-8000, 8000}));
  EXPECT_EQ(e.WindDir, (tRange{0, 360}));
  EXPECT_EQ(e.WindSpeed, (tRange{0, 130}));
  EXPECT_EQ(e.Lon, (tRange{-100, 100}));
  EXPECT_EQ(e.Lat, (tRange{-3.5, 3.5}));
}

TEST(Extents, HorizontalRangesMarginsWidthsAndLimits) {
  const double h900 = StandardAtmosphereHeight(900), h800 = StandardAtmosphereHeight(800);
  // The last two arguments give spans of 0.1..0.1001 and 0.2..0.2005. Each gets 0.01 at both ends,
  // so the expected width is 0.0201 and the longitude range is 0.19..0.2105.
  auto m = Levels({MakeLevel(900, 10, -2, h900 + 40, 100, 7, 0.1, 0.2),
                   MakeLevel(800, 12, 1, h800 + 30, 104, 9, 0.1001, 0.2005)});
  const tExtents e = All(*m, {0, 0});
  EXPECT_NEAR(e.Temp.Min, -2.5, 1e-5);  // dew point counts on the temperature axis
  EXPECT_NEAR(e.Temp.Max, 12.5, 1e-5);
  EXPECT_NEAR(e.HeightDev.Min + e.HeightDev.Max, 70, 1e-2);  // 30..40 widened to 25 around 35
  EXPECT_NEAR(e.HeightDev.Width(), 25, 1e-6);
  EXPECT_NEAR(e.WindDir.Min, 97, 1e-5);  // 100..104 +-2 is 8 wide, widened to 10
  EXPECT_NEAR(e.WindDir.Max, 107, 1e-5);
  // Speeds 7..9 get half a unit at each end: 6.5..9.5, 3 wide, widened to 5 around 8.
  EXPECT_NEAR(e.WindSpeed.Min, 5.5, 1e-5);
  EXPECT_NEAR(e.WindSpeed.Max, 10.5, 1e-5);
  EXPECT_NEAR(e.Lat.Width(), 0.0201, 1e-9);
  EXPECT_NEAR(e.Lon.Min, 0.19, 1e-9);
  EXPECT_NEAR(e.Lon.Max, 0.2105, 1e-9);

  // Values beyond the limits are cut; the margins are cut again.
  auto hot = Levels({MakeLevel(900, 70, 60, M, 359, 120), MakeLevel(800, -120, -130, M, 1, 140)});
  // 70 and -120 fall outside 50 and -110. Speeds 120..140 become 119.5..130 because only the top
  // is over the limit. Directions 1..359 plus 2 at each end leave 0..360.
  const tExtents h = All(*hot, {0, 0}, false, false);
  EXPECT_EQ(h.Temp, (tRange{-110, 50}));
  EXPECT_EQ(h.WindDir, (tRange{0, 360}));
  EXPECT_EQ(h.WindSpeed, (tRange{119.5, 130}));
  EXPECT_EQ(h.HeightDev, (tRange{-8000, 8000}));  // no height at all
}

TEST(Extents, ScaleWithoutRejectedLeavesOutFlaggedValues) {
  auto m = Levels({MakeLevel(1000, 20, 10, 100, 90, 5, 0, 0, sigSurface),
                   MakeLevel(900, 99, 40, 1000, 300, 60, 0.1, 0.1),
                   MakeLevel(800, 5, 0, 2000, 100, 6, 0.2, 0.2)});
  // Level 900 has temperature (1), dew point (2) and wind (8) flagged, but not the whole level.
  const tFlagRejArr flags{0, 1 | 2 | 8, 0};
  EXPECT_NEAR(All(*m, flags, false).Temp.Max, 50, 1e-9);  // 99 counted and cut
  const tExtents e = All(*m, flags, true);
  // Only 1000 hPa (20, 10) and 800 hPa (5, 0) count, so the range is 0..20 plus half a unit at
  // each end.
  EXPECT_NEAR(e.Temp.Max, 20.5, 1e-6);
  EXPECT_NEAR(e.Temp.Min, -0.5, 1e-6);
  EXPECT_NEAR(e.WindSpeed.Max, 8.0, 1e-6);             // 4.5..6.5 widened to 5 around 5.5
  EXPECT_NEAR(e.Pressure.Min, 800 * 59.0 / 60, 1e-4);  // the level itself is still usable
}

TEST(Extents, SelectionStaysInsideTheFullExtents) {
  auto m = TProfileBuilder{.Count = 100, .PBottom = 1000, .PTop = 10}.Build();
  const tFlagRejArr flags(100, 0);
  const tExtents full = All(*m, flags);
  tExtentsRequest q;
  q.SelectionOnly = true;
  q.SelFirst = 40;
  q.SelLast = 45;
  q.HasTrajectory = true;
  // The selection's ranges are checked against these full extents, and a selection without wind
  // takes its wind ranges from them. full must outlive the call.
  q.Full = &full;
  const tExtents sel = ComputeExtents(*m, flags, q);
  // Pressure is taken from the selected levels 40..45 only, with the usual sixtieth margins.
  EXPECT_NEAR(sel.Pressure.Max, m->Profile.Levels[40].Pressure * 61 / 60, 1e-3);
  EXPECT_NEAR(sel.Pressure.Min, m->Profile.Levels[45].Pressure * 59 / 60, 1e-3);
  for (auto r : {&tExtents::Temp, &tExtents::HeightDev, &tExtents::WindDir, &tExtents::WindSpeed}) {
    EXPECT_GE((sel.*r).Min, (full.*r).Min);
    EXPECT_LE((sel.*r).Max, (full.*r).Max);
  }
  // A selection without any wind takes the full wind ranges.
  for (int i = 40; i <= 45; ++i) m->Profile.Levels[i].WindSpeed = M;
  const tExtents noWind = ComputeExtents(*m, flags, q);
  EXPECT_EQ(noWind.WindSpeed, full.WindSpeed);
  EXPECT_EQ(noWind.WindDir, full.WindDir);
}

TEST(Extents, StandardLevelLabels) {
  struct tCase {
    double a, b;
    bool standard;
    double increment;
  };
  // The increment grows with the span: spans under 10 give 1, spans of 25 to 150 give 10, and 300
  // gives 100. Neighbouring pairs such as 5..30 and 5..31, or 700..850 and 700..925, differ only
  // at one end and fix where the switch falls.
  const tCase cases[] = {
      {1000, 1150, false, 10},  {999, 1150, false, 10},  // one level only
      {800, 1150, true, 0},     {860, 990, false, 10},   // only 925
      {1000, 1300, false, 100}, {0, 250, true, 0},      {5, 31, true, 0},   {5, 30, false, 10},
      {9.9, 10.5, false, 1},    {10, 20.5, true, 0},    {10, 19, false, 1}, {700, 925, true, 0},
      {700, 850, false, 10},    {100, 1016, true, 0},
  };
  for (const tCase& c : cases) {
    EXPECT_EQ(UseStandardLevelLabels(c.a, c.b), c.standard) << c.a << ".." << c.b;
    if (!c.standard) {
      EXPECT_EQ(ChoosePressureLabels(c.a, c.b).Increment, c.increment) << c.a << ".." << c.b;
    }
  }
}

TEST(Zoom, PressureRangeRules) {
  const tRange full{1 * 59.0 / 60 * 10, 1000 * 61.0 / 60};  // 9.833 .. 1016.67
  struct tCase {
    const char* name;
    tRange view;
    bool ok;
    tRange result;
  };
  // 495..505 is 10 wide and is widened to 5 % of 500, which is 25. 1010..1012 becomes 50.55 wide
  // around 1011, then is moved down so its top sits on 1016.67. Near 10 hPa the widened range
  // cannot be moved, so no range is returned.
  const tCase cases[] = {
      {"wide enough stays", {300, 500}, true, {300, 500}},
      {"narrow in the middle widened to 5 % of its centre", {495, 505}, true, {487.5, 512.5}},
      {"widened past the top of the axis is moved back",
       {1010, 1012},
       true,
       {1016.6666666666666 - 0.05 * 1011, 1016.6666666666666}},
      {"at the lowest pressures: moved up, too deep, beep", {9.9, 10.1}, false, {}},
      {"beyond the full range on both sides is cut",
       {1, 2000},
       true,
       {9.8333333333333339, 1016.6666666666666}},
  };
  for (const tCase& c : cases) {
    const auto r = ZoomPressureRange(c.view, full);
    // An assert is used, so a case with the wrong outcome stops here before its result is read.
    ASSERT_EQ(r.has_value(), c.ok) << c.name;
    if (!r) continue;
    EXPECT_NEAR(r->Min, c.result.Min, 1e-9) << c.name;
    EXPECT_NEAR(r->Max, c.result.Max, 1e-9) << c.name;
  }
}

TEST(Zoom, FittingOneAxis) {
  struct tCase {
    const char* name;
    std::optional<tRange> data;
    tAxisFit fit;
    tRange result;
  };
  const tRange current{-40, 40};
  // Temperature gets 0.5 and a width of at least 5. For example, 48..49 becomes 47.5..49.5, then
  // 46..51, then moves back to 45..50. Direction gets 2.6 and at least 10, so 0..3 becomes
  // -3.5..6.5, moved to 0..10. Height deviation grows to 25 wide. Speed 0..1 becomes -2..3, moved
  // to 0..5.
  const tCase cases[] = {
      {"no point inside keeps the axis", std::nullopt, kFitTemp, current},
      {"margins", tRange{-30, 10}, kFitTemp, {-30.5, 10.5}},
      {"narrow widened around its centre", tRange{10, 12}, kFitTemp, {8.5, 13.5}},
      {"widened at the limit shifted back", tRange{48, 49}, kFitTemp, {45, 50}},
      {"beyond the limit cut", tRange{-200, 10}, kFitTemp, {-110, 10.5}},
      {"direction margin 2.6", tRange{100, 120}, kFitWindDir, {97.4, 122.6}},
      {"direction at north", tRange{0, 3}, kFitWindDir, {0, 10}},
      {"height deviation", tRange{-3, 3}, kFitHeightDev, {-12.5, 12.5}},
      {"speed", tRange{0, 1}, kFitWindSpeed, {0, 5}},
  };
  for (const tCase& c : cases) {
    const tRange r = FitAxis(current, c.data, c.fit);
    EXPECT_NEAR(r.Min, c.result.Min, 1e-9) << c.name;
    EXPECT_NEAR(r.Max, c.result.Max, 1e-9) << c.name;
  }
}

TEST(Zoom, HorizontalAxesFollowThePressureZoom) {
  auto m = Levels({MakeLevel(900, 10, -8, StandardAtmosphereHeight(900) + 10, 100, 7),
                   MakeLevel(850, 8, 6, StandardAtmosphereHeight(850) - 10, 120, 9),
                   MakeLevel(500, -30, -40, StandardAtmosphereHeight(500), 300, 40)});
  tFlagRejArr flags{0, 0, 0};
  tCheckCharts charts = FillCharts(*m, flags);
  const tExtents full = All(*m, flags);
  // Only the levels at 900 and 850 lie inside 840..910. Their temperatures are 10 and 8, their dew
  // points -8 and 6, and their height deviations +10 and -10.
  const tTHView zoomed{{840, 910}, {-1, 1}, {-2, 2}};
  const tRange p{840, 910};
  EXPECT_EQ(HorizontalZoomFor(true, true), THorizontalZoom::Keep);
  EXPECT_EQ(HorizontalZoomFor(false, true), THorizontalZoom::Full);
  EXPECT_EQ(HorizontalZoomFor(false, false), THorizontalZoom::Fit);

  const tTHView keep = ZoomTH(charts, p, zoomed, full, THorizontalZoom::Keep, false);
  EXPECT_EQ(keep.Temp, zoomed.Temp);
  const tTHView toFull = ZoomTH(charts, p, zoomed, full, THorizontalZoom::Full, false);
  EXPECT_EQ(toFull.Temp, full.Temp);
  EXPECT_EQ(toFull.HeightDev, full.HeightDev);
  const tTHView fit = ZoomTH(charts, p, zoomed, full, THorizontalZoom::Fit, false);
  EXPECT_NEAR(fit.Temp.Min, -8.5, 1e-5);  // the dew point's minimum
  EXPECT_NEAR(fit.Temp.Max, 10.5, 1e-5);  // the temperature's maximum, not the dew point's
  EXPECT_NEAR(fit.HeightDev.Min, -15, 1e-2);
  // -10..10 with 5 at each end is 30 wide, which already exceeds the minimum of 25.
  EXPECT_NEAR(fit.HeightDev.Max, 15, 1e-2);
  EXPECT_EQ(fit.Pressure, p);

  // Without rejected data: the rejected dew point no longer widens the axis.
  flags[0] = 2;
  // ZoomTH receives only the charts, not the flags, so the newly rejected dew point reaches it
  // through RecolourLevels. The minimum then comes from the dew point 6.
  RecolourLevels(charts, flags, 0, 0, -1, -1);
  const tTHView clean = ZoomTH(charts, p, zoomed, full, THorizontalZoom::Fit, true);
  EXPECT_NEAR(clean.Temp.Min, 5.5, 1e-5);

  const tDVView dv = ZoomDV(charts, p, {p, {0, 1}, {0, 1}}, full, THorizontalZoom::Fit, false);
  // Directions 100 and 120 get the 2.6 margin. Speeds 7 and 9 are widened to 5 around 8.
  EXPECT_NEAR(dv.WindDir.Min, 97.4, 1e-5);
  EXPECT_NEAR(dv.WindDir.Max, 122.6, 1e-5);
  EXPECT_NEAR(dv.WindSpeed.Min, 5.5, 1e-5);
  EXPECT_NEAR(dv.WindSpeed.Max, 10.5, 1e-5);
  // Nothing inside the range: the zoomed axes stay.
  const tDVView none =
      ZoomDV(charts, {600, 700}, {p, {1, 2}, {3, 4}}, full, THorizontalZoom::Fit, false);
  EXPECT_EQ(none.WindDir, (tRange{1, 2}));
}

TEST(Zoom, TrackAndScrollLimits) {
  // Each of the two ranges must be at least 0.02 wide. A view that starts below the full range
  // cannot scroll.
  EXPECT_TRUE(TrackZoomAcceptable({{0, 0.02}, {0.1, 0.2}}));
  EXPECT_FALSE(TrackZoomAcceptable({{0, 0.019}, {0.1, 0.2}}));
  EXPECT_FALSE(TrackZoomAcceptable({{0, 1}, {0.1, 0.11}}));
  EXPECT_TRUE(ScrollAllowed({10, 20}, {0, 20}));
  EXPECT_FALSE(ScrollAllowed({-1, 19}, {0, 20}));
}

}  // namespace
