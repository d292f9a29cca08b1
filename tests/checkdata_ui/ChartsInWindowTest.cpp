// The charts in the check window: on their pages, their bands in step with
// the table's selection both ways, their axes after F8, F9 and "?".
#include <QCheckBox>
#include <QTabWidget>

#include "ChartFixture.h"
#include "CheckWindowFixture.h"
#include "checkdata/ui/CheckPlottable.h"

namespace {

using ChartsInWindow = TCheckWindowFixture;

// Collects the selected rows of the list and sorts them, so the result compares with RowsFromTo
// whatever order the selection model lists its indexes in.
std::vector<int> SelectedRows(const QListView& list) {
  std::vector<int> rows;
  for (const QModelIndex& index : list.selectionModel()->selectedIndexes())
    rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Both ends are included: RowsFromTo(20, 30) gives the 11 rows 20 to 30, and first greater than
// last gives an empty list.
std::vector<int> RowsFromTo(int first, int last) {
  std::vector<int> rows;
  for (int i = first; i <= last; ++i) rows.push_back(i);
  return rows;
}

// Turns the axis range into a tRange with lower as Min and upper as Max, so a chart's axis
// compares directly with the check's views.
tRange RangeOf(const QCPAxis* axis) { return {axis->range().lower, axis->range().upper}; }

TEST_F(ChartsInWindow, EachChartOnItsPage) {
  OpenWindow();
  EXPECT_TRUE(window->tsTH->isAncestorOf(window->ChrtTemp));
  EXPECT_TRUE(window->tsDV->isAncestorOf(window->ChrtWind));
  EXPECT_TRUE(window->tsXY->isAncestorOf(window->ChrtXY));
  EXPECT_EQ(window->ChrtTemp->objectName(), "ChrtTemp");
  EXPECT_EQ(window->ChrtWind->objectName(), "ChrtWind");
  EXPECT_EQ(window->ChrtXY->objectName(), "ChrtXY");
  EXPECT_TRUE(window->ChrtTemp->isVisible());
  EXPECT_GE(window->ChrtTemp->width(), 250);
  EXPECT_GE(window->ChrtTemp->height(), 250);
  Key(Qt::Key_F12);
  // F12 is expected to move the focus from the TH page to the wind chart.
  EXPECT_EQ(QApplication::focusWidget(), window->ChrtWind);
}

TEST_F(ChartsInWindow, BandsAndTableSelectionFollowEachOther) {
  OpenWindow();
  // Expected pressures come straight from the message's levels, so the bands must match the
  // profile's own values.
  const auto P = [&](int i) { return double(message.Profile.Levels[i].Pressure); };
  auto expectInStep = [&](const char* step) {
    const tLevelSelection& s = check->Selection;
    // The table must show exactly SelFirst to SelLast, and both bands' edges must equal the
    // selection's pressures exactly, not nearly.
    EXPECT_EQ(SelectedRows(*window->lbxProfile), RowsFromTo(s.SelFirst, s.SelLast)) << step;
    for (const TPressureChart* chart : {static_cast<TPressureChart*>(window->ChrtTemp),
                                        static_cast<TPressureChart*>(window->ChrtWind)}) {
      EXPECT_EQ(chart->Band().StartPressure(), s.SelStartPressure) << step;
      EXPECT_EQ(chart->Band().EndPressure(), s.SelEndPressure) << step;
    }
  };
  // Rows selected with the mouse move both bands.
  SelectRows(20, 30);
  EXPECT_EQ(check->Selection, (tLevelSelection{20, 30, P(20), P(30)}));
  expectInStep("rows");

  // The end edge of the TH band, dragged up to level 60.
  TTHChart* th = window->ChrtTemp;
  const double x = th->axisRect()->center().x();
  // The press lands on the band's end edge at level 30. A mouse position is a whole pixel, so the
  // level reached can be one off 60, hence the tolerance of 1 below.
  Drag(th, {x, th->yAxis->coordToPixel(P(30))}, {x, th->yAxis->coordToPixel(P(60))});
  EXPECT_EQ(check->Selection.SelFirst, 20);
  EXPECT_NEAR(check->Selection.SelLast, 60, 1);
  expectInStep("TH end edge");

  // The DV band by its body, down by the pixels of ten levels.
  Key(Qt::Key_F12);
  TDVChart* dv = window->ChrtWind;
  const int first = check->Selection.SelFirst, last = check->Selection.SelLast;
  // Higher pressure sits lower on the reversed axis, so step is positive; adding it moves the grab
  // down, towards higher pressures and lower levels, which is why both ends are expected ten
  // levels lower.
  const double step = dv->yAxis->coordToPixel(P(first)) - dv->yAxis->coordToPixel(P(first + 10));
  // Grabbing at the middle level of the band puts the press on its body rather than on an edge.
  const QPointF grab(x, dv->yAxis->coordToPixel(P((first + last) / 2)));
  Drag(dv, grab, grab + QPointF(0, step));
  // However far the body moves, the first level must not go below zero.
  EXPECT_GE(check->Selection.SelFirst, 0);
  EXPECT_NEAR(check->Selection.SelFirst, first - 10, 1);
  EXPECT_NEAR(check->Selection.SelLast, last - 10, 1);
  expectInStep("DV body");

  // A click on a point with Shift: that level alone.
  Click(dv, QPointF(dv->PointSeries()[0]->PixelOf(45)), Qt::LeftButton, Qt::ShiftModifier);
  // A Shift-click collapses the selection to one level.
  EXPECT_EQ(check->Selection.SelFirst, check->Selection.SelLast);
  EXPECT_NEAR(check->Selection.SelFirst, 45, 1);
  expectInStep("Shift-click");
}

TEST_F(ChartsInWindow, F8F9AndScaleWithoutRejectedSetTheAxes) {
  OpenWindow();
  auto expectAxes = [&](const tLastViews& v, const char* step) {
    EXPECT_EQ(RangeOf(window->ChrtTemp->yAxis), v.TH.Pressure) << step;
    EXPECT_EQ(RangeOf(window->ChrtTemp->xAxis), v.TH.Temp) << step;
    EXPECT_EQ(RangeOf(window->ChrtTemp->xAxis2), v.TH.HeightDev) << step;
    EXPECT_EQ(RangeOf(window->ChrtWind->yAxis), v.DV.Pressure) << step;
    EXPECT_EQ(RangeOf(window->ChrtWind->xAxis2), v.DV.WindDir) << step;
    EXPECT_EQ(RangeOf(window->ChrtWind->xAxis), v.DV.WindSpeed) << step;
    EXPECT_EQ(RangeOf(window->ChrtXY->xAxis), v.XY.Lon) << step;
    EXPECT_EQ(RangeOf(window->ChrtXY->yAxis), v.XY.Lat) << step;
  };
  // At opening and after F9 the axes are the views made from the full extents.
  expectAxes(ViewsFrom(check->FullExtents), "opening");
  SelectRows(40, 70);
  Key(Qt::Key_F8);
  // ZoomedToSelection is asserted first, so LastView is compared only when F8 really zoomed.
  ASSERT_TRUE(check->ZoomedToSelection);
  expectAxes(check->LastView, "F8");
  Key(Qt::Key_F9);
  expectAxes(ViewsFrom(check->FullExtents), "F9");
  // Reject the top of the profile, then "?".
  const tExtents before = check->FullExtents;
  // The last 40 levels are the top of the profile, the part rejected before the scale checkbox is
  // clicked.
  SelectRows(message.Profile.LevelCount - 40, message.Profile.LevelCount - 1);
  Key(Qt::Key_F2, Qt::ShiftModifier);
  window->cbxScaleRej->click();
  // If the extents did not change, the "?" comparison would pass with the same views as before.
  EXPECT_NE(check->FullExtents, before);
  expectAxes(ViewsFrom(check->FullExtents), "?");
}

}  // namespace
