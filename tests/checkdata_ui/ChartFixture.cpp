/*
 * Sets up the presenter and the three charts for UI tests, and sends synthetic mouse events to
 * them. The constructor names the ascent, opens the check, then builds the charts over it. It
 * wires each chart's Changed signal to RenderAll, which counts renders and redraws all three
 * charts. The mouse helpers build Qt mouse events at widget positions and deliver them at once
 * with sendEvent.
 */
#include "ChartFixture.h"

#include <QApplication>
#include <QMouseEvent>

tChartFixture::tChartFixture(std::unique_ptr<TTestMessage> message) : m(std::move(message)) {
  // Gives the ascent a source file and a source name before the presenter is made over it.
  NameAscent(*m, "/nonexistent/A1234.info");
  check = std::make_unique<TCheckDataPresenter>(*m, false, prompt);
  check->Open();
  // The charts are built only after Open.
  th = std::make_unique<TTHChart>(*check);
  dv = std::make_unique<TDVChart>(*check);
  xy = std::make_unique<TXYChart>(*check);
  for (TCheckChartView* chart : Charts()) {
    QObject::connect(chart, &TCheckChartView::Changed, [this] { RenderAll(); });
    chart->resize(500, 500);
    chart->show();
  }
  // One render up front, so the charts are drawn before the first event; renders counts it too.
  RenderAll();
}

void tChartFixture::RenderAll() {
  ++renders;
  for (TCheckChartView* chart : Charts()) chart->Render();
}

QImage Picture(QCustomPlot& chart) {
  // Converted to a single format, so two pictures can be compared directly.
  return chart.toPixmap(chart.width(), chart.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

namespace {

void Send(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button,
          Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  // The global position comes from the widget's own mapping, as it would in a real event.
  QMouseEvent event(type, at, w->mapToGlobal(at), button, buttons, modifiers);
  QApplication::sendEvent(w, &event);
}

}  // namespace

void Press(QWidget* w, QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  // On a press, the pressed button is also the only one held; on a release, none is held.
  Send(w, QEvent::MouseButtonPress, at, button, button, modifiers);
}

void MoveTo(QWidget* w, QPointF at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  Send(w, QEvent::MouseMove, at, Qt::NoButton, buttons, modifiers);
}

void Release(QWidget* w, QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  Send(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
}

void Drag(QWidget* w, QPointF from, QPointF to, Qt::MouseButton button,
          Qt::KeyboardModifiers modifiers) {
  Press(w, from, button, modifiers);
  // Four moves at quarter steps, the last on the release point, so the chart sees the button held
  // on the way.
  for (double f : {0.25, 0.5, 0.75, 1.0}) MoveTo(w, from + (to - from) * f, button, modifiers);
  Release(w, to, button, modifiers);
}

void Click(QWidget* w, QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  Press(w, at, button, modifiers);
  Release(w, at, button, modifiers);
}
