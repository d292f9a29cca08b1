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
  return SetAxes(v.Pressure, v.WindSpeed, v.WindDir);
}

// The view names the top axis (direction) before the bottom one (speed).
bool TDVChart::Zoom(const QRect& r, bool alt, bool shift) {
  const tAxisRanges z = RangesBetween(r);
  return check_.ZoomDV({z.Pressure, z.Top, z.Bottom}, alt, shift);
}

void TDVChart::Scroll(const QPoint& delta) {
  const tAxisRanges d = DraggedRanges(delta);
  check_.ScrollDV({d.Pressure, d.Top, d.Bottom});
}
