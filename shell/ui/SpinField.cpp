#include "shell/ui/SpinField.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>

TSpinField::TSpinField(QWidget* parent) : QDoubleSpinBox(parent) {
  setKeyboardTracking(true);
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  connect(lineEdit(), &QLineEdit::textEdited, this, &TSpinField::Edited);
}

void TSpinField::Edited(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  holding_ = false;
  if (!ok) return;
  if (value >= minimum() && value <= maximum()) {
    emit Changed(value);
  } else {
    holding_ = true;
    held_ = value;
  }
}

void TSpinField::Finish() {
  if (!holding_) return;
  holding_ = false;
  emit Changed(held_);
}

void TSpinField::focusOutEvent(QFocusEvent* event) {
  // Before the field's own correction puts the value back into the range.
  Finish();
  QDoubleSpinBox::focusOutEvent(event);
}

void TSpinField::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) Finish();
  QDoubleSpinBox::keyPressEvent(event);
}

void TSpinField::SetMaxLength(int length) { lineEdit()->setMaxLength(length); }

int TSpinField::MaxLength() const { return lineEdit()->maxLength(); }

QString TSpinField::Text() const { return lineEdit()->text(); }

bool TSpinField::TypedValue(double& value) const {
  bool ok = false;
  value = Text().toDouble(&ok);
  return ok;
}

void TSpinField::ShowValue(double value) {
  holding_ = false;
  double typed = 0;
  const double tolerance = 0.5 * std::pow(10.0, -decimals());
  if (TypedValue(typed) && std::fabs(typed - value) < tolerance) return;
  setValue(value);
}

QValidator::State TSpinField::validate(QString& text, int&) const {
  if (text.size() > MaxLength()) return QValidator::Invalid;
  // Digits, and one decimal point where the field has decimals.  A comma is
  // taken as the point: it is the decimal key of the operators' Russian
  // keyboards, and dropping it would turn "1,5" into 15 without a word.
  bool point = false;
  for (QChar& c : text) {
    if (c >= u'0' && c <= u'9') continue;
    if (c == u',') c = u'.';
    if (c != u'.' || point || decimals() == 0) return QValidator::Invalid;
    point = true;
  }
  bool ok = false;
  text.toDouble(&ok);
  return ok ? QValidator::Acceptable : QValidator::Intermediate;
}

double TSpinField::valueFromText(const QString& text) const { return text.toDouble(); }

QString TSpinField::textFromValue(double value) const {
  return QString::number(value, 'f', decimals());
}

void TSpinField::stepBy(int steps) {
  holding_ = false;
  QDoubleSpinBox::stepBy(steps);
  emit Changed(value());
}
