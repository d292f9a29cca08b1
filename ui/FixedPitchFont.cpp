#include "ui/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <algorithm>

#include "base/Log.h"
#include "ui/QtText.h"

const QString kFixedPitchSample = QStringLiteral("iW0 ЖЫш");

QStringList FixedPitchFallbacks() {
  return {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
          QStringLiteral("Noto Sans Mono"), QStringLiteral("Nimbus Mono PS"),
          QStringLiteral("Courier New")};
}

qreal AdvanceSpread(const QFont& font, const QPaintDevice* device) {
  // QFontMetricsF takes the device only as a non-const pointer.
  const QFontMetricsF metrics =
      device ? QFontMetricsF(font, const_cast<QPaintDevice*>(device)) : QFontMetricsF(font);
  qreal narrowest = metrics.horizontalAdvance(kFixedPitchSample.front());
  qreal widest = narrowest;
  for (const QChar ch : kFixedPitchSample) {
    // A string, so that a character the face lacks is measured in the face
    // that stands in for it, as it will be drawn.
    const qreal advance = metrics.horizontalAdvance(QString(ch));
    narrowest = std::min(narrowest, advance);
    widest = std::max(widest, advance);
  }
  return widest - narrowest;
}

namespace {

// Advances are whole or 1/64 pixels; anything below that is rounding.
constexpr qreal kSameAdvance = 1.0 / 128;

QString CacheKey(const QFont& wanted, const QPaintDevice* device) {
  return wanted.key() + QLatin1Char('@') + QString::number(device ? device->logicalDpiY() : 0);
}

QFont WithFamily(const QFont& wanted, const QString& family) {
  QFont font = wanted;
  font.setFamilies({family});
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

// The family FixedPitchFont takes for `wanted`.
QString ChooseFamily(const QFont& wanted, const QPaintDevice* device) {
  QStringList families{wanted.family(),
                       QFontDatabase::systemFont(QFontDatabase::FixedFont).family()};
  families += FixedPitchFallbacks();
  families.removeDuplicates();
  QString best;
  qreal bestSpread = -1;
  for (const QString& family : families) {
    const qreal spread = AdvanceSpread(WithFamily(wanted, family), device);
    if (spread < kSameAdvance) return family;
    if (bestSpread < 0 || spread < bestSpread) {
      best = family;
      bestSpread = spread;
    }
  }
  WriteLogLine(FromQ(QStringLiteral("Нет моноширинного шрифта для \"%1\": взят %2, ширина "
                                    "символов различается на %3 пикс.")
                         .arg(wanted.family(), QFontInfo(WithFamily(wanted, best)).family())
                         .arg(bestSpread, 0, 'f', 2)));
  return best;
}

}  // namespace

QFont FixedPitchFont(const QFont& wanted, const QPaintDevice* device) {
  // The choice is made once per font and device resolution, so that the log
  // says once that there is no fixed-pitch face.
  static QHash<QString, QString> chosen;
  const QString key = CacheKey(wanted, device);
  auto it = chosen.constFind(key);
  if (it == chosen.constEnd()) it = chosen.insert(key, ChooseFamily(wanted, device));
  return WithFamily(wanted, *it);
}
