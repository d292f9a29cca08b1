// The check charts on a 3 000-level ascent, shown offscreen: each of these
// must take less than one screen frame (16 ms) once the window is open:
// building every series again and repainting, repainting after a layer of
// 1 000 levels was flagged, and one rubber-band zoom step repainted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>

#include "ProfileBuilder.h"
#include "base/ScriptedPrompt.h"
#include "checkdata/CheckDataPresenter.h"
#include "checkdata/ui/DVChart.h"
#include "checkdata/ui/THChart.h"
#include "checkdata/ui/XYChart.h"

namespace {

// An opened check of 3 000 levels with its three charts, the TH chart on
// screen; the others are rendered as the window renders them (they repaint
// when their page is shown).
struct TShownCharts {
  std::unique_ptr<TTestMessage> Message =
      TProfileBuilder{.Count = 3000, .PBottom = 1010, .PTop = 5, .Seed = 3}.Build();
  TScriptedPrompt Prompt{TScriptedPrompt::TUnscripted::DefaultAnswer};
  TCheckDataPresenter Check{*Message, false, Prompt};
  std::unique_ptr<TTHChart> TH;
  std::unique_ptr<TDVChart> DV;
  std::unique_ptr<TXYChart> XY;

  TShownCharts() {
    NameAscent(*Message, "/nonexistent/bench.info");
    Check.Open();
    TH = std::make_unique<TTHChart>(Check);
    DV = std::make_unique<TDVChart>(Check);
    XY = std::make_unique<TXYChart>(Check);
    TH->resize(700, 700);
    TH->show();
    QApplication::processEvents();
    RenderAll();
  }
  void RenderAll() {
    TH->Render();
    DV->Render();
    XY->Render();
  }
  double P(int level) const { return Message->Profile.Levels[level].Pressure; }
};

void BM_BuildAllSeriesAndRepaint(benchmark::State& state) {
  TShownCharts c;
  for (auto _ : state) {
    c.Check.Charts = FillCharts(c.Check.Message, c.Check.LevelFlags);
    c.RenderAll();
  }
  state.counters["points"] = 6.0 * c.Check.Charts.T.Points.size();
}
BENCHMARK(BM_BuildAllSeriesAndRepaint)->Unit(benchmark::kMillisecond);

void BM_Flag1000LevelsAndRepaint(benchmark::State& state) {
  TShownCharts c;
  c.Check.BandChanged(c.P(1000), c.P(1999));
  for (auto _ : state) {
    // The level key in toggle mode: the layer is rejected, then accepted.
    c.Check.ClickFlagRej(TFlagButton::Level, false, false);
    c.RenderAll();
  }
  state.counters["levels"] = c.Check.Selection.SelLast - c.Check.Selection.SelFirst + 1;
}
BENCHMARK(BM_Flag1000LevelsAndRepaint)->Unit(benchmark::kMillisecond);

void Mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, w->mapToGlobal(at),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

void BM_OneZoomStepRepainted(benchmark::State& state) {
  TShownCharts c;
  TTHChart* th = c.TH.get();
  QObject::connect(th, &TCheckChartView::Changed, [&] { c.RenderAll(); });
  const QPointF centre = th->axisRect()->center();
  const QPointF corner(60, 40);
  bool in = true;
  for (auto _ : state) {
    // A rubber band to the right zooms in, one to the left undoes: a step each.
    const QPointF from = in ? centre - corner : centre + corner;
    const QPointF to = in ? centre + corner : centre - corner;
    Mouse(th, QEvent::MouseButtonPress, from, Qt::LeftButton);
    Mouse(th, QEvent::MouseMove, to, Qt::LeftButton);
    Mouse(th, QEvent::MouseButtonRelease, to, Qt::NoButton);
    in = !in;
  }
}
BENCHMARK(BM_OneZoomStepRepainted)->Unit(benchmark::kMillisecond);

}  // namespace
