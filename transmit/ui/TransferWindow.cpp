#include "transmit/ui/TransferWindow.h"

#include <QLabel>
#include <QPalette>

QColor PhaseNormalColour() { return QColor(0, 84, 227); }
QColor PhaseFailureColour() { return QColor(Qt::red); }

void SetPhaseColour(QLabel* label, bool failure) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, failure ? PhaseFailureColour() : PhaseNormalColour());
  label->setPalette(palette);
}
