/*
 * Paints one line of header text, shifted by the table's scroll position; each setter repaints
 * only when its value changes.
 */
#include "checkdata/ui/ProfileHeaderStrip.h"

#include <QPainter>

#include "checkdata/LevelLine.h"
#include "ui/QtText.h"

TProfileHeaderStrip::TProfileHeaderStrip(QWidget* parent)
    : QWidget(parent), text_(ToQ(LevelTableHeader())) {
  setObjectName("pbxHeader");
}

void TProfileHeaderStrip::SetTableFont(const QFont& font) {
  QFont underlined = font;
  underlined.setUnderline(true);
  setFont(underlined);
  // The extra pixel matches paintEvent, which puts the baseline at 1 + ascent.
  setFixedHeight(QFontMetrics(underlined).height() + 1);
  update();
}

void TProfileHeaderStrip::SetScrollX(int x) {
  if (x == scrollX_) return;
  scrollX_ = x;
  update();
}

void TProfileHeaderStrip::SetTableFocused(bool focused) {
  if (focused == tableFocused_) return;
  tableFocused_ = focused;
  update();
}

void TProfileHeaderStrip::paintEvent(QPaintEvent*) {
  const QColor navy(0, 0, 128), white(255, 255, 255);
  QPainter painter(this);
  painter.fillRect(rect(), tableFocused_ ? navy : white);
  painter.setPen(tableFocused_ ? white : navy);
  painter.setFont(font());
  // Drawing at -scrollX_ shifts the text left with the table, keeping each heading over its
  // column.
  painter.drawText(-scrollX_, 1 + painter.fontMetrics().ascent(), text_);
}
