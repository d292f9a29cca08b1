/*
 * Adds what both pressure charts share to the chart view: a reversed logarithmic pressure axis on
 * the left, two label tickers to switch between, and a colour band. SetAxes applies the check's
 * ranges and picks the ticker the check asks for. Rubber bands, right-button drags and band
 * presses are turned into axis ranges or pressure pixels and handed to the check.
 */
#include "checkdata/ui/PressureChart.h"

#include "checkdata/Extents.h"
#include "checkdata/ui/CheckAxisTicker.h"

TPressureChart::TPressureChart(TCheckDataPresenter& check, TCheckChart number,
                               const QColor& background, const QColor& bandColour,
                               const QString& pressureTitle, int pressureDecimals, QWidget* parent)
    : TCheckChartView(check, number, background, parent) {
  SetUpAxis(yAxis, pressureTitle, Qt::black, false, pressureDecimals, 10);
  // Reversed so the highest pressure is at the bottom.
  yAxis->setScaleType(QCPAxis::stLogarithmic);
  yAxis->setRangeReversed(true);
  // Both tickers are built once here and swapped by SetAxes at every render.
  automaticLabels_ = QSharedPointer<TCheckAxisTicker>::create(pressureDecimals, 10);
  standardLabels_ = QSharedPointer<QCPAxisTickerText>::create();
  // No subticks between the standard levels.
  standardLabels_->setSubTickCount(0);
  for (double p : kStandardLevels)
    standardLabels_->addTick(p, TCheckAxisTicker::Format(p, pressureDecimals));
  band_ = std::make_unique<TColourBand>(this, yAxis, bandColour);
}

tPressurePixels TPressureChart::PressurePixels() const {
  const QCPRange r = yAxis->range();
  return {{r.lower, r.upper}, yAxis->coordToPixel(r.lower), yAxis->coordToPixel(r.upper)};
}

bool TPressureChart::SetAxes(tRange& pressure, tRange& bottom, tRange& top) {
  const bool set = SetRange(yAxis, pressure);
  // Which labels to use is the check's decision, asked for at every render.
  const tPressureLabels labels = check_.PressureLabels(Number());
  if (labels.Standard) {
    yAxis->setTicker(standardLabels_);
  } else {
    automaticLabels_->SetFixedStep(labels.Increment);
    yAxis->setTicker(automaticLabels_);
  }
  // Every axis is set even when an earlier one failed, so each range is corrected to what its axis
  // shows before the answer is given.
  const bool bottomSet = SetRange(xAxis, bottom);
  const bool topSet = SetRange(xAxis2, top);
  return set && bottomSet && topSet;
}

TPressureChart::tAxisRanges TPressureChart::RangesBetween(const QRect& r) const {
  // The band's top and bottom give the pressure; its left and right give both horizontal axes,
  // which share the plot's width.
  return {RangeBetween(yAxis, r.top(), r.bottom()), RangeBetween(xAxis, r.left(), r.right()),
          RangeBetween(xAxis2, r.left(), r.right())};
}

TPressureChart::tAxisRanges TPressureChart::DraggedRanges(const QPoint& delta) const {
  return {Dragged(yAxis, delta), Dragged(xAxis, delta), Dragged(xAxis2, delta)};
}

void TPressureChart::RenderOverlay() { band_->SetPressures(check_.Bands.Start, check_.Bands.End); }

// PressurePixels gives the check both ends of the axis in pressure and in pixels, so it can turn y
// into a pressure itself.
bool TPressureChart::PressBand(double y) { return check_.StartBandDrag(PressurePixels(), y); }

void TPressureChart::DragBand(double y) { check_.DragBand(PressurePixels(), y); }
