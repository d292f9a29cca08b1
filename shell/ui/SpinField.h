#pragma once
// A numeric field with arrows whose typed text is not held to its range:
// the ascent details decide what an out-of-range value becomes (a nozzle
// lift typed as 12 becomes the minimum, not the maximum), so the field takes
// any number of up to MaxLength characters and reports the operator's
// changes: an arrow step and a typed value within the range at once, a value
// outside it when the operator has finished typing (Enter, leaving the
// field), so that "2" on the way to "25.5" is not corrected to the minimum.
#include <QDoubleSpinBox>

class TSpinField : public QDoubleSpinBox {
  Q_OBJECT
 public:
  explicit TSpinField(QWidget* parent = nullptr);

  void SetMaxLength(int length);
  int MaxLength() const;
  // The text as it stands in the field.
  QString Text() const;
  // The number the text holds; false while it holds none (empty, ".").
  bool TypedValue(double& value) const;
  // Shows value unless the text already holds it (so typing "1." is not
  // turned into "1.00" under the operator's hands).
  void ShowValue(double value);

  QValidator::State validate(QString& text, int& pos) const override;
  double valueFromText(const QString& text) const override;
  QString textFromValue(double value) const override;
  void stepBy(int steps) override;

 signals:
  // The operator changed the value.
  void Changed(double value);

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Edited(const QString& text);
  // Reports a value outside the range that is still held back.
  void Finish();

  bool holding_ = false;
  double held_ = 0;
};
