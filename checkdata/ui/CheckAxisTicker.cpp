/*
 * Labels come from Format with the axis's own decimals; the locale and precision passed in are
 * ignored. The step is the fixed one when set, else the automatic one raised to at least the
 * increment.
 */
#include "checkdata/ui/CheckAxisTicker.h"

#include <algorithm>

TCheckAxisTicker::TCheckAxisTicker(int decimals, double increment)
    : decimals_(decimals), increment_(increment) {}

QString TCheckAxisTicker::Format(double value, int decimals) {
  QString text = QString::number(value, 'f', decimals);
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  // Example: -0.04 with one decimal gives "-0.0", then "-0", then "0".
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

double TCheckAxisTicker::getTickStep(const QCPRange& range) {
  if (fixedStep_ > 0) return fixedStep_;
  return std::max(QCPAxisTicker::getTickStep(range), increment_);
}

QString TCheckAxisTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
  return Format(tick, decimals_);
}
