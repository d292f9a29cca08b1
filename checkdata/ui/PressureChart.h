#pragma once
// A check chart against pressure (TH and DV): the logarithmic pressure axis
// with high pressure at the bottom, labelled with the standard levels when
// the check asks for them, and the colour band of the selected layer, which
// the mouse drags by its edges and its body.
#include <memory>

#include "checkdata/ui/CheckChartView.h"
#include "checkdata/ui/ColourBand.h"

class TCheckAxisTicker;

class TPressureChart : public TCheckChartView {
  Q_OBJECT
 public:
  TPressureChart(TCheckDataPresenter& check, TCheckChart number, const QColor& background,
                 const QColor& bandColour, const QString& pressureTitle, int pressureDecimals,
                 QWidget* parent);

  QCPAxis* PressureAxis() const { return yAxis; }
  const TColourBand& Band() const { return *band_; }
  // The pressure axis in pixels as it is now.
  tPressurePixels PressurePixels() const;

 protected:
  // Sets the pressure axis from range and chooses its labels.
  bool SetPressureAxis(tRange& range);
  void RenderOverlay() override;
  bool PressBand(double y) override;
  void DragBand(double y) override;

 private:
  std::unique_ptr<TColourBand> band_;
  QSharedPointer<TCheckAxisTicker> automaticLabels_;
  QSharedPointer<QCPAxisTickerText> standardLabels_;
};
