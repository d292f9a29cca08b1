// The data check window on a 3 000-level ascent, offscreen: opening it up to
// the first painted table (goal: under 300 ms), flagging a selected layer of
// 1 000 levels by key and repainting (goal: one frame, 16 ms), and scrolling
// the table from top to bottom a page at a time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <memory>

#include "base/DateTime.h"
#include "base/ScriptedPrompt.h"
#include "checkdata/CheckDataPresenter.h"
#include "checkdata/Extents.h"
#include "checkdata/ui/frmViewCheckData.h"
#include "sources/UAARMMessage.h"
#include "tools/ascentgen/ARMAscentWriter.h"

namespace {

// A generated ARM ascent of 3 000 levels (records every 2.1 s up to 8 hPa,
// cut where the standard levels the source adds make the limit), read back
// by its source.
class TLongAscent {
 public:
  TLongAscent() {
    TArmProfileParams params;
    params.Step = 2.1;
    TArmAscent ascent;
    ascent.DataRoot = Folder();
    ascent.NominalTime = EncodeDateTime(2026, 12, 16, 0, 0);
    ascent.LaunchTime = EncodeDateTime(2026, 12, 15, 23, 15);
    ascent.StationIndex = 27612;
    ascent.Records = SyntheticArmProfile(params);
    size_t n = std::min<size_t>(ascent.Records.size(), kMaxLevels);
    while (n > 0 && n + StandardLevelsPassed(ascent.Records, n) > kMaxLevels) --n;
    ascent.Records.resize(n);
    const TArmAscentFiles files = WriteArmAscent(ascent);
    Message.ArmDataFolder = Message.TextFolder = Folder();
    Message.Station.StationInd = 27612;
    Message.Station.SystemCode = 8;
    Message.Prompt = &Prompt;
    uint8_t code = 0;
    if (!Message.AssignSourceFile(files.StgFile, code)) std::abort();
    Message.SetPartI(false);
    if (!Message.LoadAscent()) std::abort();
  }
  std::string Folder() const { return dir_.path().toStdString() + "/"; }

  TScriptedPrompt Prompt{TScriptedPrompt::TUnscripted::DefaultAnswer};
  TuaARMMessage Message;

 private:
  QTemporaryDir dir_;
};

TLongAscent& Ascent() {
  static TLongAscent ascent;
  return ascent;
}

// Paints a widget with its children now, as the event loop would once the
// window is on the screen (an offscreen window may never be exposed).
void Paint(QWidget& widget) { benchmark::DoNotOptimize(widget.grab()); }

void BM_OpenToFirstPaintedTable(benchmark::State& state) {
  TLongAscent& a = Ascent();
  for (auto _ : state) {
    auto check = std::make_unique<TCheckDataPresenter>(a.Message, false, a.Prompt);
    check->Open();
    auto window = std::make_unique<TfrmViewCheckData>(nullptr, *check);
    window->show();
    Paint(*window);
    state.PauseTiming();
    window.reset();
    check.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["levels"] = a.Message.Profile.LevelCount;
}
BENCHMARK(BM_OpenToFirstPaintedTable)->Unit(benchmark::kMillisecond);

// A window shown with levels 1000 .. 1999 selected.
struct TShownWindow {
  TCheckDataPresenter Check;
  std::unique_ptr<TfrmViewCheckData> Window;
  explicit TShownWindow(TLongAscent& a) : Check(a.Message, false, a.Prompt) {
    Check.Open();
    Window = std::make_unique<TfrmViewCheckData>(nullptr, Check);
    Window->show();
    Check.BandChanged(a.Message.Profile.Levels[1000].Pressure,
                      a.Message.Profile.Levels[1999].Pressure);
    Window->ShowSelection();
    Paint(*Window);
  }
};

void BM_Flag1000SelectedLevelsAndRepaint(benchmark::State& state) {
  TLongAscent& a = Ascent();
  TShownWindow shown(a);
  QListView* table = shown.Window->lbxProfile;
  for (auto _ : state) {
    // F2 in the mode box's toggle mode: the layer is rejected, then accepted.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(table, &press);
    Paint(*table->viewport());
  }
  state.counters["selected"] = shown.Check.Selection.SelLast - shown.Check.Selection.SelFirst + 1;
}
BENCHMARK(BM_Flag1000SelectedLevelsAndRepaint)->Unit(benchmark::kMillisecond);

void BM_ScrollTopToBottom(benchmark::State& state) {
  TLongAscent& a = Ascent();
  TShownWindow shown(a);
  QListView* table = shown.Window->lbxProfile;
  QScrollBar* bar = table->verticalScrollBar();
  int pages = 0;
  for (auto _ : state) {
    pages = 0;
    for (int top = 0; top <= bar->maximum(); top += bar->pageStep(), ++pages) {
      bar->setValue(top);
      Paint(*table->viewport());
    }
  }
  state.counters["pages"] = pages;
  state.counters["ms_per_page"] = benchmark::Counter(
      pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScrollTopToBottom)->Unit(benchmark::kMillisecond);

}  // namespace
