/*
 * Makes Enter click the button that has the focus. A filter owned by the window sees the key
 * presses of every widget inside it and turns a plain Return or Enter on a focused push or tool
 * button into a click.
 */
#include "ui/EnterPressesButton.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

#include "ui/WindowEventFilter.h"

namespace {

class TEnterKeyFilter : public QObject {
 public:
  explicit TEnterKeyFilter(QWidget* window) : QObject(window), window_(window) {
    // Seen before the button and its window pass the key on to the default
    // button.
    FilterWindowEvents(window, this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Keypad Enter carries KeypadModifier, so only that bit is ignored; Shift, Ctrl or Alt with
    // Enter passes on untouched.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr || button->window() != window_ || !button->hasFocus()) return false;
    if (qobject_cast<QPushButton*>(button) == nullptr &&
        qobject_cast<QToolButton*>(button) == nullptr)
      return false;
    if (button->isEnabled() && button->isVisible()) button->click();
    // The key is swallowed even on a disabled or hidden button, so it never falls through to the
    // default button.
    return true;
  }

 private:
  QWidget* window_;
};

}  // namespace

// The window is the filter's parent, so the window deletes the filter along with itself.
void EnterPressesFocusedButton(QWidget* window) { new TEnterKeyFilter(window); }
