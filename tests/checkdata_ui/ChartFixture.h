#pragma once
// The three check charts over an opened check, on screen (offscreen), each
// re-rendering all of them after a change as the check window does; and the
// mouse as the operator uses it, at pixel positions the charts compute.
#include <QImage>
#include <memory>

#include "ProfileBuilder.h"
#include "base/ScriptedPrompt.h"
#include "checkdata/CheckDataPresenter.h"
#include "checkdata/ui/DVChart.h"
#include "checkdata/ui/THChart.h"
#include "checkdata/ui/XYChart.h"

struct tChartFixture {
  std::unique_ptr<TTestMessage> m;
  TScriptedPrompt prompt{TScriptedPrompt::TUnscripted::Fail};
  std::unique_ptr<TCheckDataPresenter> check;
  std::unique_ptr<TTHChart> th;
  std::unique_ptr<TDVChart> dv;
  std::unique_ptr<TXYChart> xy;
  int renders = 0;

  explicit tChartFixture(std::unique_ptr<TTestMessage> message);
  void RenderAll();
  double P(int level) const { return m->Profile.Levels[level].Pressure; }
  std::array<TCheckChartView*, 3> Charts() const { return {th.get(), dv.get(), xy.get()}; }
};

// The chart as it is drawn now.
QImage Picture(QCustomPlot& chart);

// The mouse on a chart: a press, moves with the button held, and a release.
void Press(QWidget* w, QPointF at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void MoveTo(QWidget* w, QPointF at, Qt::MouseButtons buttons = Qt::LeftButton,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Release(QWidget* w, QPointF at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Press, a few moves on the way, release.
void Drag(QWidget* w, QPointF from, QPointF to, Qt::MouseButton button = Qt::LeftButton,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Click(QWidget* w, QPointF at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
