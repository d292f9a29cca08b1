#pragma once
// A check chart against pressure (TH and DV): the logarithmic pressure axis
// with high pressure at the bottom, labelled with the standard levels when
// the check asks for them, a bottom and a top axis across it, and the colour
// band of the selected layer, which the mouse drags by its edges and its
// body.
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
  // The ranges of the three axes.
  struct tAxisRanges {
    tRange Pressure, Bottom, Top;
  };
  // Sets the three axes from the check's view; a range an axis cannot show
  // becomes what it shows, and the answer is false.
  bool SetAxes(tRange& pressure, tRange& bottom, tRange& top);
  // What the axes span between the corners of a rubber band.
  tAxisRanges RangesBetween(const QRect& pixels) const;
  // Where the right-button drag by delta pixels takes the axes.
  tAxisRanges DraggedRanges(const QPoint& delta) const;
  void RenderOverlay() override;
  bool PressBand(double y) override;
  void DragBand(double y) override;

 private:
  std::unique_ptr<TColourBand> band_;
  QSharedPointer<TCheckAxisTicker> automaticLabels_;
  QSharedPointer<QCPAxisTickerText> standardLabels_;
};
