#pragma once
// The TH chart (ChrtTemp): temperature and dew point on the bottom axis,
// the height's deviation from the standard atmosphere on the top axis,
// against pressure.
#include "checkdata/ui/PressureChart.h"

class TTHChart : public TPressureChart {
  Q_OBJECT
 public:
  explicit TTHChart(TCheckDataPresenter& check, QWidget* parent = nullptr);

 protected:
  bool ApplyAxes() override;
  bool Zoom(const QRect& pixels, bool alt, bool shift) override;
  void Scroll(const QPoint& delta) override;
};
