#include "checkdata/ui/XYChart.h"

TXYChart::TXYChart(TCheckDataPresenter& check, QWidget* parent)
    : TCheckChartView(check, TCheckChart::XY, QColor(247, 250, 251), parent) {
  setObjectName("ChrtXY");
  setToolTip(QStringLiteral("Горизонтальная траектория полета щара"));
  SetUpAxis(xAxis, QStringLiteral("Долг,°"), Qt::blue, true, 4, 0);
  SetUpAxis(yAxis, QStringLiteral("Шир,°"), QColor(0, 0, 128), false, 4, 0);
  const tChartSeries& xy = check.Charts.XY;
  AddLine(xAxis, yAxis, xy.Points, false, xy.Colour);
  AddPoints(xAxis, yAxis, xy);
}

bool TXYChart::ApplyAxes() {
  // Without a track there are no track extents and the page is hidden.
  if (!check_.HasTrajectory) return true;
  tXYView& v = check_.Axes.XY;
  const bool lon = SetRange(xAxis, v.Lon);
  const bool lat = SetRange(yAxis, v.Lat);
  return lon && lat;
}

bool TXYChart::Zoom(const QRect& r, bool, bool) {
  // A track zoom narrower than the check allows goes back to the last view
  // without a beep.
  check_.ZoomXY(
      {RangeBetween(xAxis, r.left(), r.right()), RangeBetween(yAxis, r.top(), r.bottom())});
  return true;
}

void TXYChart::Scroll(const QPoint& delta) {
  check_.ScrollXY({Dragged(xAxis, delta), Dragged(yAxis, delta)});
}
