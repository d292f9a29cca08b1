#pragma once
// Acting on a modal window of the window tests once it is up.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace {

// Runs the action on every modal window of type W that comes up (shown and
// active), once each, while the object lives.  A window the action leaves
// open is not visited again; a window closed and destroyed is.
template <class W>
class TOnModal {
 public:
  explicit TOnModal(std::function<void(W*)> action) : action_(std::move(action)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      W* window = qobject_cast<W*>(QApplication::activeModalWidget());
      // Up means active too: a window that took long to build is shown
      // before the platform has activated it, and this timer may already be
      // due then.
      if (!window || window == last_ || !window->isActiveWindow()) return;
      last_ = window;
      ++Visits;
      action_(window);
    });
    timer_.start(10);
  }
  int Visits = 0;

 private:
  std::function<void(W*)> action_;
  QTimer timer_;
  QPointer<W> last_;  // cleared when that window is gone
};

}  // namespace
