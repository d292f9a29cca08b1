/*
 * Builds the TH chart on TPressureChart: T and Td lines and points on the bottom axis, dH on the
 * top axis, all against pressure, from the presenter's chart series. The presenter holds the view:
 * ApplyAxes copies its stored TH ranges into the axes. Zoom and Scroll turn a pixel rectangle or
 * drag into ranges and hand them back through ZoomTH and ScrollTH.
 */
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
  return SetAxes(v.Pressure, v.Temp, v.HeightDev);
}

bool TTHChart::Zoom(const QRect& r, bool alt, bool shift) {
  const tAxisRanges z = RangesBetween(r);
  // The order, pressure then bottom then top, matches the SetAxes call in ApplyAxes; the
  // presenter's answer is passed on.
  return check_.ZoomTH({z.Pressure, z.Bottom, z.Top}, alt, shift);
}

void TTHChart::Scroll(const QPoint& delta) {
  const tAxisRanges d = DraggedRanges(delta);
  check_.ScrollTH({d.Pressure, d.Bottom, d.Top});
}
