#include "checkdata/ui/DVChart.h"

TDVChart::TDVChart(TCheckDataPresenter& check, QWidget* parent)
    : TPressureChart(check, TCheckChart::DV, QColor(247, 250, 251), QColor(224, 238, 241),
                     // The last letter is a Latin "a", as the chart has always had it.
                     QStringLiteral("P, гПa"), 3, parent) {
  setObjectName("ChrtWind");
  setToolTip(QStringLiteral("Направление и скорость ветра"));
  SetUpAxis(xAxis, QStringLiteral("f, м/с"), Qt::blue, true, 1, 1);
  SetUpAxis(xAxis2, QStringLiteral("D, °"), QColor(128, 0, 64), true, 0, 5);
  const tCheckCharts& c = check.Charts;
  AddLine(xAxis, yAxis, c.V.Points, false, c.V.Colour);
  AddLine(xAxis2, yAxis, c.DLine, true, c.D.Colour);
  AddPoints(xAxis, yAxis, c.V);
  AddPoints(xAxis2, yAxis, c.D);
}

bool TDVChart::ApplyAxes() {
  tDVView& v = check_.Axes.DV;
  const bool pressure = SetPressureAxis(v.Pressure);
  const bool dir = SetRange(xAxis2, v.WindDir);
  const bool speed = SetRange(xAxis, v.WindSpeed);
  return pressure && dir && speed;
}

bool TDVChart::Zoom(const QRect& r, bool alt, bool shift) {
  return check_.ZoomDV(
      {RangeBetween(yAxis, r.top(), r.bottom()), RangeBetween(xAxis2, r.left(), r.right()),
       RangeBetween(xAxis, r.left(), r.right())},
      alt, shift);
}

void TDVChart::Scroll(const QPoint& delta) {
  check_.ScrollDV({Dragged(yAxis, delta), Dragged(xAxis2, delta), Dragged(xAxis, delta)});
}
