#pragma once
// The XY chart (ChrtXY): the balloon's horizontal track, longitude shift
// across and latitude shift up, the selected levels' points marked.
#include "checkdata/ui/CheckChartView.h"

class TXYChart : public TCheckChartView {
  Q_OBJECT
 public:
  explicit TXYChart(TCheckDataPresenter& check, QWidget* parent = nullptr);

 protected:
  bool ApplyAxes() override;
  bool Zoom(const QRect& pixels, bool alt, bool shift) override;
  void Scroll(const QPoint& delta) override;
};
