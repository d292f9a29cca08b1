/*
 * Tests the zoom history of the check presenter. Each rubber-band zoom of a chart pushes a step
 * that a shifted UndoZoom takes back, while plain undo, zoom to selection (F8) and Unzoom (F9)
 * return to the full view. Scrolling is held inside the full extents one axis at a time.
 * tOpenCheck opens a presenter over a 60-level built profile with a scripted prompt, whose answers
 * a test gives before the presenter asks.
 */
#include <gtest/gtest.h>

#include "ProfileBuilder.h"
#include "base/CodePage.h"
#include "base/ScriptedPrompt.h"
#include "checkdata/CheckDataPresenter.h"

namespace {

struct tOpenCheck {
  std::unique_ptr<TTestMessage> m = TProfileBuilder{.Count = 60}.Build();
  TScriptedPrompt prompt{TScriptedPrompt::TUnscripted::Fail};
  TCheckDataPresenter check{*m, false, prompt};
  tOpenCheck() { EXPECT_TRUE(check.Open()); }
  // A rubber-band zoom of TH onto a pressure layer.
  tTHView ZoomTHTo(double pMin, double pMax) {
    // The chart is named as pressed before the zoom, as a mouse press on it would.
    check.ChartMouseDown(TCheckChart::TH);
    EXPECT_TRUE(check.ZoomTH({{pMin, pMax}, {-5, 5}, {-10, 10}}, false, false));
    return check.Axes.TH;
  }
};

TEST(ZoomHistory, UndoWithShiftWalksBackTheZooms) {
  tOpenCheck c;
  const tTHView full = c.check.Axes.TH;
  const tTHView v1 = c.ZoomTHTo(200, 600);
  const tTHView v2 = c.ZoomTHTo(300, 500);
  c.ZoomTHTo(350, 450);
  EXPECT_EQ(c.check.ZoomHistory.TH.Depth(), 3u);
  // A zoom that is too deep leaves no step in the history.
  c.check.ChartMouseDown(TCheckChart::TH);
  const double pMin = c.check.FullExtents.Pressure.Min;
  // A layer only 1% of the lowest full pressure thick is refused, and ZoomTH returns false.
  EXPECT_FALSE(c.check.ZoomTH({{pMin, pMin * 1.01}, {-5, 5}, {-10, 10}}, false, false));
  EXPECT_EQ(c.check.ZoomHistory.TH.Depth(), 3u);

  // Three undos step back through v2, v1 and the full view; a fourth, on an empty history, stays
  // at full.
  for (const tTHView& expected : {v2, v1, full, full}) {
    c.check.UndoZoom(TCheckChart::TH, true);
    EXPECT_EQ(c.check.Axes.TH, expected);
  }
  EXPECT_EQ(c.check.ZoomHistory.TH.Depth(), 0u);
  // The other charts keep their own views and histories.
  EXPECT_EQ(c.check.Axes.DV, ViewsFrom(c.check.FullExtents).DV);
}

TEST(ZoomHistory, PlainUndoF8AndF9StartItAgain) {
  tOpenCheck c;
  const tTHView full = c.check.Axes.TH;
  c.ZoomTHTo(200, 600);
  c.ZoomTHTo(300, 500);
  c.check.ZoomToSelection();  // F8: selection of level 0
  // After F8 the shifted undo goes straight to the full view, not back to the earlier zooms.
  c.check.UndoZoom(TCheckChart::TH, true);
  EXPECT_EQ(c.check.Axes.TH, full);

  c.ZoomTHTo(200, 600);
  c.ZoomTHTo(300, 500);
  c.ZoomTHTo(350, 450);
  // Set by hand so the test can see plain undo clear it.
  c.check.ZoomedToSelection = true;
  c.check.UndoZoom(TCheckChart::TH, false);  // plain undo: the full view
  EXPECT_EQ(c.check.Axes.TH, full);
  EXPECT_FALSE(c.check.ZoomedToSelection);
  EXPECT_EQ(c.check.ZoomHistory.TH.Depth(), 0u);

  c.ZoomTHTo(300, 500);
  c.check.ChartMouseDown(TCheckChart::XY);
  ASSERT_TRUE(c.check.ZoomXY({{0, 0.05}, {0, 0.05}}));
  // F9 empties the histories of both zoomed charts.
  c.check.Unzoom();  // F9
  EXPECT_EQ(c.check.ZoomHistory.TH.Depth(), 0u);
  EXPECT_EQ(c.check.ZoomHistory.XY.Depth(), 0u);
}

TEST(ZoomHistory, ScrollingStopsAtTheFullExtents) {
  tOpenCheck c;
  const tExtents& full = c.check.FullExtents;
  const tTHView zoomed = c.ZoomTHTo(300, 500);
  struct tCase {
    const char* name;
    double dp, dt;  // shifts of the pressure and temperature axes
    bool pressureMoves, tempMoves;
  };
  // A shift that would take one axis past the full extents leaves that axis where it was, while
  // the other still moves, and HeightDev stays as it was.
  const tCase cases[] = {
      {"inside: both move", 50, 0.5, true, true},
      {"pressure past the ground: only the temperature moves", 2000, 0.5, false, true},
      {"temperature past its extent: only the pressure moves", -50, 500, true, false},
  };
  for (const tCase& k : cases) {
    c.check.Axes.TH = zoomed;
    tTHView wanted = zoomed;
    wanted.Pressure = {zoomed.Pressure.Min + k.dp, zoomed.Pressure.Max + k.dp};
    wanted.Temp = {zoomed.Temp.Min + k.dt, zoomed.Temp.Max + k.dt};
    c.check.ScrollTH(wanted);
    EXPECT_EQ(c.check.Axes.TH.Pressure, k.pressureMoves ? wanted.Pressure : zoomed.Pressure)
        << k.name;
    EXPECT_EQ(c.check.Axes.TH.Temp, k.tempMoves ? wanted.Temp : zoomed.Temp) << k.name;
    EXPECT_EQ(c.check.Axes.TH.HeightDev, zoomed.HeightDev) << k.name;
  }
  // The wind and track charts by the same rule.
  c.check.ScrollDV({full.Pressure, {full.WindDir.Min - 1, full.WindDir.Max - 1}, full.WindSpeed});
  EXPECT_EQ(c.check.Axes.DV.WindDir, full.WindDir);
  c.check.ScrollXY({full.Lon, {full.Lat.Min + 0.001, full.Lat.Max - 0.001}});
  EXPECT_EQ(c.check.Axes.XY.Lat, (tRange{full.Lat.Min + 0.001, full.Lat.Max - 0.001}));
}

TEST(ZoomHistory, AxisErrorIsShown) {
  tOpenCheck c;
  // The answer is given before AxisError asks, and exactly one message with this text is expected.
  c.prompt.Answer(mrOk);
  c.check.AxisError();
  ASSERT_EQ(c.prompt.Asked().size(), 1u);
  EXPECT_EQ(c.prompt.Asked()[0].Text(), txt("Осторожно, слишком крупный масштаб!"));
}

}  // namespace
