#include "shell/ui/GroupBox.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

void TGroupBox::SetTitleGap(int pixels) {
  titleGap_ = pixels;
  update();
}

void TGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);

  QRectF frame = rect();
  if (!title().isEmpty() || isCheckable())
    frame.setTop(qMax(fontMetrics().height(),
                      style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this)) +
                 titleGap_);
  const QColor window = palette().color(QPalette::Window);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(window.darker(102));
  painter.setPen(window.darker(112));
  painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(window.lighter(106));
  painter.drawRoundedRect(frame.adjusted(1.5, 1.5, -1.5, -1.5), 1.5, 1.5);
  painter.restore();

  // The title and check box as the style draws them.  A disabled box keeps
  // its caption's colour ("Повторный" stays black while the option is off);
  // the controls inside it show that they cannot be used.
  option.palette.setColor(QPalette::Disabled, QPalette::WindowText,
                          palette().color(QPalette::Active, QPalette::WindowText));
  option.subControls &= ~QStyle::SC_GroupBoxFrame;
  style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}
