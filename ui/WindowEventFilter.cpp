#include "ui/WindowEventFilter.h"

#include <QChildEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace {

// Follows the widgets that join the window and installs the filter on them.
class TWindowWatch : public QObject {
 public:
  TWindowWatch(QWidget* window, QObject* filter) : QObject(window), filter_(filter) {
    Watch(window);
  }

  QObject* Filter() const { return filter_; }

  // Takes the filter off every widget it was put on, and stops following.
  void Stop() {
    for (const QPointer<QWidget>& w : watched_) {
      if (w.isNull()) continue;
      if (!filter_.isNull()) w->removeEventFilter(filter_);
      w->removeEventFilter(this);
    }
    watched_.clear();
    filter_ = nullptr;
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
    watched_.push_back(widget);
    for (QObject* child : widget->children())
      if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
        Watch(static_cast<QWidget*>(child));
  }

  QPointer<QObject> filter_;
  std::vector<QPointer<QWidget>> watched_;
};

}  // namespace

void FilterWindowEvents(QWidget* window, QObject* filter) { new TWindowWatch(window, filter); }

void StopFilteringWindowEvents(QWidget* window, QObject* filter) {
  // The watches are the window's own children (no meta-object of their own,
  // so they are told by their C++ type).
  for (QObject* child : window->children())
    if (auto* watch = dynamic_cast<TWindowWatch*>(child); watch && watch->Filter() == filter)
      watch->Stop();
}
