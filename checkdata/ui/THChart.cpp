#include "checkdata/ui/THChart.h"

TTHChart::TTHChart(TCheckDataPresenter& check, QWidget* parent)
    : TPressureChart(check, TCheckChart::TH, QColor(255, 248, 234), QColor(255, 223, 223),
                     QStringLiteral("P, гПа"), 1, parent) {
  setObjectName("ChrtTemp");
  SetUpAxis(xAxis, QStringLiteral("T/dT, °C"), Qt::red, false, 1, 1);
  SetUpAxis(xAxis2, QStringLiteral("dH,м"), QColor(128, 64, 0), false, 1, 5);
  const tCheckCharts& c = check.Charts;
  AddLine(xAxis, yAxis, c.T.Points, false, c.T.Colour);
  AddLine(xAxis, yAxis, c.Td.Points, false, c.Td.Colour);
  AddLine(xAxis2, yAxis, c.dH.Points, false, c.dH.Colour);
  AddPoints(xAxis, yAxis, c.T);
  AddPoints(xAxis, yAxis, c.Td);
  AddPoints(xAxis2, yAxis, c.dH);
}

bool TTHChart::ApplyAxes() {
  tTHView& v = check_.Axes.TH;
  const bool pressure = SetPressureAxis(v.Pressure);
  const bool temp = SetRange(xAxis, v.Temp);
  const bool height = SetRange(xAxis2, v.HeightDev);
  return pressure && temp && height;
}

bool TTHChart::Zoom(const QRect& r, bool alt, bool shift) {
  return check_.ZoomTH(
      {RangeBetween(yAxis, r.top(), r.bottom()), RangeBetween(xAxis, r.left(), r.right()),
       RangeBetween(xAxis2, r.left(), r.right())},
      alt, shift);
}

void TTHChart::Scroll(const QPoint& delta) {
  check_.ScrollTH({Dragged(yAxis, delta), Dragged(xAxis, delta), Dragged(xAxis2, delta)});
}
