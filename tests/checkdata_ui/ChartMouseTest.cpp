// The mouse on the check charts: bands dragged by edge and body, point
// clicks, tips, the rubber-band zoom with its rules, undo and scrolling.
#include <gtest/gtest.h>

#include "ChartFixture.h"
#include "base/CodePage.h"
#include "checkdata/ui/CheckAxisTicker.h"
#include "checkdata/ui/CheckPlottable.h"
#include "checkdata/ui/DVChart.h"

namespace {

tRange RangeOf(const QCPAxis* axis) { return {axis->range().lower, axis->range().upper}; }

double MiddleX(const QCustomPlot& chart) { return chart.axisRect()->center().x(); }

std::vector<bool> Rows(int n, int first, int last) {
  std::vector<bool> rows(n, false);
  for (int i = first; i <= last; ++i) rows[i] = true;
  return rows;
}

// A place in the plot with no point near it.
QPointF EmptySpot(const TCheckChartView& chart) {
  const QRect plot = chart.axisRect()->rect();
  for (int y = plot.top() + 5; y < plot.bottom(); y += 7) {
    for (int x = plot.left() + 5; x < plot.right(); x += 7) {
      bool near = false;
      for (const TCheckPlottable* series : chart.PointSeries())
        near = near || series->PointAt(QPointF(x, y), 3 * TCheckChartView::kPointRadius) >= 0;
      if (!near) return QPointF(x, y);
    }
  }
  ADD_FAILURE() << "no empty place";
  return {};
}

void ExpectBands(const tChartFixture& f, double start, double end, const char* step) {
  for (const TPressureChart* chart :
       {static_cast<TPressureChart*>(f.th.get()), static_cast<TPressureChart*>(f.dv.get())}) {
    EXPECT_NEAR(chart->Band().StartPressure(), start, 1e-3) << step;
    EXPECT_NEAR(chart->Band().EndPressure(), end, 1e-3) << step;
  }
}

void ExpectSelection(const tChartFixture& f, int first, int last, const char* step) {
  EXPECT_EQ(f.check->Selection, (tLevelSelection{first, last, f.P(first), f.P(last)})) << step;
  EXPECT_EQ(f.check->Table.RowSelected, Rows(f.m->Profile.LevelCount, first, last)) << step;
  ExpectBands(f, f.P(first), f.P(last), step);
}

TEST(CheckChartMouse, BandEdgesAndBodiesMoveTheSelectionAndTheOtherBand) {
  tChartFixture f(TProfileBuilder{.Count = 60}.Build());
  // Rows selected in the table: both bands there.
  f.check->TableSelectionChanged(Rows(60, 10, 20));
  f.RenderAll();
  ExpectSelection(f, 10, 20, "rows selected");

  QCPAxis* thP = f.th->yAxis;
  QCPAxis* dvP = f.dv->yAxis;
  // The start edge on TH, down to level 5.
  Drag(f.th.get(), {MiddleX(*f.th), thP->coordToPixel(f.P(10))},
       {MiddleX(*f.th), thP->coordToPixel(f.P(5))});
  ExpectSelection(f, 5, 20, "TH start edge");
  // The end edge on DV, up to level 25.
  Drag(f.dv.get(), {MiddleX(*f.dv), dvP->coordToPixel(f.P(20))},
       {MiddleX(*f.dv), dvP->coordToPixel(f.P(25))});
  ExpectSelection(f, 5, 25, "DV end edge");

  // The body on DV, up by the pixels of five levels: the TH band follows
  // while it moves, the selection when it is let go.
  const tLastViews axes = f.check->Axes;
  const double step = dvP->coordToPixel(f.P(5)) - dvP->coordToPixel(f.P(10));
  const QPointF grab(MiddleX(*f.dv), dvP->coordToPixel(f.P(15)));
  Press(f.dv.get(), grab);
  MoveTo(f.dv.get(), grab - QPointF(0, step / 2));
  MoveTo(f.dv.get(), grab - QPointF(0, step));
  // Within a pixel of the levels five above.
  EXPECT_NEAR(f.th->Band().StartPressure(), f.P(10), f.P(10) * 0.015);
  EXPECT_NEAR(f.dv->Band().EndPressure(), f.P(30), f.P(30) * 0.015);
  EXPECT_EQ(f.check->Selection.SelFirst, 5);
  Release(f.dv.get(), grab - QPointF(0, step));
  ExpectSelection(f, 10, 30, "DV body");
  EXPECT_EQ(f.check->Axes, axes);  // no zoom rectangle while the band moved

  // Moving out of the chart ends the move there.
  const QPointF grab2(MiddleX(*f.th), thP->coordToPixel(f.P(20)));
  Press(f.th.get(), grab2);
  MoveTo(f.th.get(), grab2 + QPointF(0, step));
  MoveTo(f.th.get(), {-5, grab2.y() + step});  // out of the plot: the move ends
  ExpectSelection(f, 5, 25, "TH body, out of the chart");
  MoveTo(f.th.get(), grab2 + QPointF(0, 3 * step));
  Release(f.th.get(), grab2 + QPointF(0, 3 * step));
  ExpectSelection(f, 5, 25, "after the move ended");
}

TEST(CheckChartMouse, ClickingAPointSelectsItsLevel) {
  tChartFixture f(TProfileBuilder{.Count = 60}.Build());
  auto at = [](TCheckChartView* chart, int series, int level) {
    return QPointF(chart->PointSeries()[series]->PixelOf(level));
  };
  Click(f.th.get(), at(f.th.get(), 0, 40), Qt::LeftButton, Qt::ShiftModifier);
  ExpectSelection(f, 40, 40, "Shift-click on T");
  Click(f.dv.get(), at(f.dv.get(), 0, 45));  // above the band's end: the end moves
  ExpectSelection(f, 40, 45, "click on f above the band");
  Click(f.th.get(), at(f.th.get(), 1, 43));  // inside the band: nothing moves
  ExpectSelection(f, 40, 45, "click on Td inside the band");
  Click(f.th.get(), at(f.th.get(), 2, 12), Qt::RightButton);
  ExpectSelection(f, 12, 12, "right click on dH");
  Click(f.xy.get(), at(f.xy.get(), 0, 20));  // the track: from the selection to the point
  ExpectSelection(f, 12, 20, "click on the track");
  EXPECT_EQ(f.check->Charts.XY.Points[20].Colour, clr::Cyan);
  // A click on nothing changes nothing.
  Click(f.th.get(), EmptySpot(*f.th));
  ExpectSelection(f, 12, 20, "click beside the points");
}

TEST(CheckChartMouse, TipsShowTheValuesOfThePointUnderTheMouse) {
  tChartFixture f(TProfileBuilder{.Count = 60}.Build());
  const tAscentLevel& L = f.m->Profile.Levels[7];
  struct tCase {
    TCheckChartView* chart;
    int series;
    QString tip;
  };
  const tCase cases[] = {
      {f.th.get(), 0,
       TCheckAxisTicker::Format(L.Temp, 1) + ' ' + TCheckAxisTicker::Format(L.Pressure, 1)},
      {f.dv.get(), 1,
       TCheckAxisTicker::Format(L.WindDir, 0) + ' ' + TCheckAxisTicker::Format(L.Pressure, 3)},
      {f.xy.get(), 0,
       TCheckAxisTicker::Format(L.LonShift, 4) + ' ' + TCheckAxisTicker::Format(L.LatShift, 4)},
  };
  for (const tCase& c : cases) {
    MoveTo(c.chart, QPointF(c.chart->PointSeries()[c.series]->PixelOf(7)) + QPointF(1, 1),
           Qt::NoButton);
    EXPECT_EQ(c.chart->MarkTip(), c.tip) << c.chart->objectName().toStdString();
    MoveTo(c.chart, EmptySpot(*c.chart), Qt::NoButton);
    EXPECT_EQ(c.chart->MarkTip(), QString());
  }
}

struct tZoomFixture : tChartFixture {
  tZoomFixture()
      : tChartFixture(TProfileBuilder{.Count = 80, .PBottom = 1010, .PTop = 8}.Build()) {}
  // A rubber band on TH to the right, from pressure a to pressure b (both in
  // view).
  void RubberBand(double a, double b, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  double width = 120) {
    const double x = MiddleX(*th) - width / 2;
    Drag(th.get(), {x, th->yAxis->coordToPixel(a)}, {x + width, th->yAxis->coordToPixel(b)},
         Qt::LeftButton, modifiers);
  }
  // A rubber band between two points given from the middle of the plot.
  void RubberBandAround(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {}) {
    const QPointF c = th->axisRect()->center();
    Drag(th.get(), c + from, c + to, Qt::LeftButton, modifiers);
  }
  // The pressure range a rubber band from a to b gives before the rules.
  tRange Banded(double a, double b) const {
    // The mouse is at whole pixels.
    const double ya = std::round(th->yAxis->coordToPixel(a));
    const double yb = std::round(th->yAxis->coordToPixel(b));
    const double u = th->yAxis->pixelToCoord(ya), v = th->yAxis->pixelToCoord(yb);
    return {std::min(u, v), std::max(u, v)};
  }
};

TEST(CheckChartMouse, ANarrowZoomIsWidenedToFivePercent) {
  tZoomFixture f;
  const tTHView full = f.check->Axes.TH;
  const tRange banded = f.Banded(505, 495);
  f.RubberBand(505, 495);
  const double c = (banded.Min + banded.Max) / 2;
  ASSERT_LT(banded.Width(), 0.05 * c);
  EXPECT_NEAR(RangeOf(f.th->yAxis).Min, c * 0.975, 1e-6);
  EXPECT_NEAR(RangeOf(f.th->yAxis).Max, c * 1.025, 1e-6);
  EXPECT_EQ(RangeOf(f.th->yAxis), f.check->Axes.TH.Pressure);
  // The horizontal axes fitted to the data of the layer.
  EXPECT_LT(RangeOf(f.th->xAxis).Width(), full.Temp.Width());
  EXPECT_EQ(RangeOf(f.th->xAxis), f.check->Axes.TH.Temp);
  EXPECT_EQ(f.check->ZoomHistory.TH.Depth(), 1u);
  // The labels follow the new range: too narrow for standard levels.
  EXPECT_FALSE(f.th->yAxis->tickVector().contains(1000));
}

TEST(CheckChartMouse, ZoomingPastTheProfilesEdgeBeepsAndRestoresTheView) {
  tZoomFixture f;
  int beeps = 0;
  QObject::connect(f.th.get(), &TCheckChartView::ZoomRefused, [&] { ++beeps; });
  const double top = f.check->FullExtents.Pressure.Min;
  // From the full view, and from a view already zoomed near the top.
  for (int round = 0; round < 2; ++round) {
    if (round == 1) f.RubberBand(top * 1.8, top / 2);  // up to the top of the plot
    const tTHView before = f.check->Axes.TH;
    const size_t depth = f.check->ZoomHistory.TH.Depth();
    // A layer narrower than 5 % at the lowest pressures: widened, it would
    // reach past the top of the profile and has to move down, where 5 % is
    // more than it has.
    f.RubberBand(top * 1.02, top * 1.005);
    EXPECT_EQ(beeps, round + 1) << round;
    EXPECT_EQ(f.check->Axes.TH, before) << round;
    EXPECT_EQ(RangeOf(f.th->yAxis), before.Pressure) << round;
    EXPECT_EQ(RangeOf(f.th->xAxis), before.Temp) << round;
    EXPECT_EQ(f.check->ZoomHistory.TH.Depth(), depth) << round;
  }
  // A beep, no message.
  EXPECT_TRUE(f.prompt.Asked().empty());
}

TEST(CheckChartMouse, UndoWalksBackTheZoomHistory) {
  tZoomFixture f;
  const tTHView full = f.check->Axes.TH;
  f.RubberBand(900, 100);
  const tTHView first = f.check->Axes.TH;
  f.RubberBand(600, 300);
  const tTHView second = f.check->Axes.TH;
  f.RubberBand(500, 400);
  ASSERT_NE(first, full);
  ASSERT_NE(second, first);
  // Backwards with Shift: one zoom back each time, then the full view.
  for (const tTHView& expected : {second, first, full, full}) {
    f.RubberBandAround({60, 30}, {-60, -30}, Qt::ShiftModifier);
    EXPECT_EQ(f.check->Axes.TH, expected);
    EXPECT_EQ(RangeOf(f.th->yAxis), expected.Pressure);
  }
  // Backwards without Shift: the full view at once.
  f.RubberBand(900, 100);
  f.RubberBand(600, 300);
  f.RubberBandAround({60, -30}, {-60, 30});
  EXPECT_EQ(f.check->Axes.TH, full);
  EXPECT_EQ(f.check->ZoomHistory.TH.Depth(), 0u);
}

TEST(CheckChartMouse, ScrollingWithTheRightButtonStaysInsideTheFullExtents) {
  tZoomFixture f;
  f.RubberBand(600, 300);
  const tTHView zoomed = f.check->Axes.TH;
  const tRange full = f.check->FullExtents.Pressure;
  const QPointF from(MiddleX(*f.th), f.th->yAxis->coordToPixel(450));
  Drag(f.th.get(), from, from + QPointF(0, 40), Qt::RightButton);
  const tRange scrolled = RangeOf(f.th->yAxis);
  EXPECT_LT(scrolled.Max, zoomed.Pressure.Max);  // dragged down: lower pressures come into view
  EXPECT_NEAR(std::log(scrolled.Max / scrolled.Min),
              std::log(zoomed.Pressure.Max / zoomed.Pressure.Min), 1e-9);
  EXPECT_EQ(scrolled, f.check->Axes.TH.Pressure);
  // Far up: the ground would leave the full range, so the pressure axis stays.
  Press(f.th.get(), from, Qt::RightButton);
  MoveTo(f.th.get(), from - QPointF(0, 3000), Qt::RightButton);
  Release(f.th.get(), from - QPointF(0, 3000), Qt::RightButton);
  EXPECT_EQ(RangeOf(f.th->yAxis), scrolled);
  EXPECT_GE(scrolled.Min, full.Min);
  EXPECT_LE(scrolled.Max, full.Max);
  // Sideways: the temperature moves as long as it stays inside.
  Drag(f.th.get(), from, from + QPointF(15, 0), Qt::RightButton);
  EXPECT_LT(RangeOf(f.th->xAxis).Min, zoomed.Temp.Min);
  EXPECT_GE(RangeOf(f.th->xAxis).Min, f.check->FullExtents.Temp.Min);
}

// DV names its top axis (direction) before its bottom one (speed) where TH
// names the bottom one first: a zoom and a scroll on DV keep each range on
// its own axis.
TEST(CheckChartMouse, DVZoomAndScrollKeepEachAxisItsRange) {
  tZoomFixture f;
  TDVChart* dv = f.dv.get();
  // With Alt the horizontal axes take what the rubber band spans.
  const double left = std::round(MiddleX(*dv) - 60), right = left + 120;
  const auto spanned = [&](const QCPAxis* axis) {
    const double a = axis->pixelToCoord(left), b = axis->pixelToCoord(right);
    return tRange{std::min(a, b), std::max(a, b)};
  };
  const tRange speed = spanned(dv->xAxis), dir = spanned(dv->xAxis2);
  ASSERT_GT(std::abs(dir.Width() - speed.Width()), 1.0);  // a swap would show
  Drag(dv, {left, dv->yAxis->coordToPixel(700)}, {right, dv->yAxis->coordToPixel(300)},
       Qt::LeftButton, Qt::AltModifier);
  const tDVView zoomed = f.check->Axes.DV;
  ASSERT_EQ(f.check->ZoomHistory.DV.Depth(), 1u);
  EXPECT_NEAR(zoomed.WindSpeed.Min, speed.Min, 1e-6);
  EXPECT_NEAR(zoomed.WindSpeed.Max, speed.Max, 1e-6);
  EXPECT_NEAR(zoomed.WindDir.Min, dir.Min, 1e-6);
  EXPECT_NEAR(zoomed.WindDir.Max, dir.Max, 1e-6);
  EXPECT_EQ(RangeOf(dv->xAxis), zoomed.WindSpeed);
  EXPECT_EQ(RangeOf(dv->xAxis2), zoomed.WindDir);
  EXPECT_EQ(RangeOf(dv->yAxis), zoomed.Pressure);

  // Sideways with the right button: each axis moves by its own scale and
  // keeps its width.
  const QPointF from(MiddleX(*dv), dv->yAxis->coordToPixel(450));
  Drag(dv, from, from + QPointF(15, 0), Qt::RightButton);
  const tDVView scrolled = f.check->Axes.DV;
  EXPECT_NE(scrolled, zoomed);
  EXPECT_NEAR(scrolled.WindSpeed.Width(), zoomed.WindSpeed.Width(), 1e-6);
  EXPECT_NEAR(scrolled.WindDir.Width(), zoomed.WindDir.Width(), 1e-6);
  EXPECT_EQ(RangeOf(dv->xAxis), scrolled.WindSpeed);
  EXPECT_EQ(RangeOf(dv->xAxis2), scrolled.WindDir);
}

TEST(CheckChartMouse, AnAltZoomWithoutWidthSaysTheScaleIsTooLarge) {
  tZoomFixture f;
  const tTHView full = f.check->Axes.TH;
  f.prompt.Answer(mrOk);
  f.RubberBand(600, 300, Qt::AltModifier, 0);
  ASSERT_EQ(f.prompt.Asked().size(), 1u);
  EXPECT_EQ(f.prompt.Asked()[0].Text(), txt("Осторожно, слишком крупный масштаб!"));
  // The chart keeps what it reached: the new pressures, the old temperatures.
  EXPECT_LT(RangeOf(f.th->yAxis).Width(), full.Pressure.Width());
  EXPECT_EQ(RangeOf(f.th->xAxis), full.Temp);
  EXPECT_EQ(f.check->Axes.TH.Temp, full.Temp);
}

TEST(CheckChartMouse, TrackZoomNarrowerThanItsLimitGoesBack) {
  tZoomFixture f;
  int beeps = 0;
  QObject::connect(f.xy.get(), &TCheckChartView::ZoomRefused, [&] { ++beeps; });
  const tXYView full = f.check->Axes.XY;
  const QPointF c = f.xy->axisRect()->center();
  // 0.02 degrees is fewer pixels than the band is wide: back to the last view.
  const double pixelsOf002 = 0.02 / full.Lon.Width() * f.xy->axisRect()->width();
  ASSERT_GT(pixelsOf002, 12);
  Drag(f.xy.get(), c, c + QPointF(10, 10));
  EXPECT_EQ(f.check->Axes.XY, full);
  EXPECT_EQ(beeps, 0);
  Drag(f.xy.get(), c - QPointF(60, 60), c + QPointF(60, 60));
  EXPECT_LT(RangeOf(f.xy->xAxis).Width(), full.Lon.Width());
  EXPECT_EQ(RangeOf(f.xy->xAxis), f.check->Axes.XY.Lon);
}

}  // namespace
