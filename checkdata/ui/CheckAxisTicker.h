#pragma once
// Ticks and labels of a check chart's axis.  Labels are written with at most
// a given number of decimals and no trailing zeros ("###0.#" is one decimal,
// "#0.####" four, "###0" none).  The step is chosen automatically but never
// finer than the axis's increment, or fixed.
#include <qcustomplot.h>

class TCheckAxisTicker : public QCPAxisTicker {
 public:
  TCheckAxisTicker(int decimals, double increment);
  // A step of its own instead of the automatic one; 0 goes back to automatic.
  void SetFixedStep(double step) { fixedStep_ = step; }
  int Decimals() const { return decimals_; }

  // value with at most `decimals` decimals, trailing zeros dropped, never "-0".
  static QString Format(double value, int decimals);

 protected:
  double getTickStep(const QCPRange& range) override;
  QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                       int precision) override;

 private:
  int decimals_;
  double increment_;
  double fixedStep_ = 0;
};
