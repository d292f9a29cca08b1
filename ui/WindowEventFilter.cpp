#include "ui/WindowEventFilter.h"

#include <QChildEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Follows the widgets that join the window and installs the filter on them.
class TWindowWatch : public QObject {
 public:
  TWindowWatch(QWidget* window, QObject* filter) : QObject(window), filter_(filter) {
    Watch(window);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A widget joins its parent with its window flags already set: a dialog
    // or a popup is known as a window here.  Polishing, before it is first
    // shown, is the last moment to catch one.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
        Watch(static_cast<QWidget*>(child));
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Watch(QWidget* widget) {
    if (filter_.isNull()) return;
    // Installing twice moves the filter to the front; it is seen once either
    // way.
    widget->installEventFilter(filter_);
    widget->installEventFilter(this);
    for (QObject* child : widget->children())
      if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
        Watch(static_cast<QWidget*>(child));
  }

  QPointer<QObject> filter_;
};

}  // namespace

void FilterWindowEvents(QWidget* window, QObject* filter) { new TWindowWatch(window, filter); }
