#pragma once
// The DV chart (ChrtWind): wind speed on the bottom axis and wind direction
// on the top axis, against pressure.  The direction line leaves at one edge
// and comes back at the other where the wind turns through north.
#include "checkdata/ui/PressureChart.h"

class TDVChart : public TPressureChart {
  Q_OBJECT
 public:
  explicit TDVChart(TCheckDataPresenter& check, QWidget* parent = nullptr);

 protected:
  bool ApplyAxes() override;
  bool Zoom(const QRect& pixels, bool alt, bool shift) override;
  void Scroll(const QPoint& delta) override;
};
