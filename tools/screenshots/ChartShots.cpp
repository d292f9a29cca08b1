/*
 * Produces four pictures of the data check charts. It builds a 600-level Zef ascent in a temporary
 * folder, then, for each scene, opens a presenter on that message, flags layers and leaves a band
 * selected. It shows the check window on the scene's chart page and hands it to grab. The zoomed
 * scene also zooms to the selection and sends a mouse move over one point so the chart shows its
 * tip. Prompts take their default answers throughout.
 */
#include "ChartShots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>

#include "base/ScriptedPrompt.h"
#include "checkdata/CheckDataPresenter.h"
#include "checkdata/ui/CheckPlottable.h"
#include "checkdata/ui/THChart.h"
#include "checkdata/ui/frmViewCheckData.h"
#include "sources/UAZefMessage.h"
#include "tools/ascentgen/ZefAscentWriter.h"

namespace {

// A Zef ascent of system 0 (points 3 x 3 pixels) with 600 levels, the
// winds turning through north on the way up.
bool LoadAscent(TUAZefMessage& msg, const std::string& folder, TPrompt& prompt) {
  TZefAscentRequest request;
  request.SystemCode = 0;
  request.Folder = folder;
  request.TableRows = 600;
  request.Model.LevelCount = 600;
  const TZefAscent ascent = WriteZefAscent(request);
  // The message gets the generated station's settings before its source file is assigned and the
  // ascent is read.
  SetGeneratedStation(msg, request);
  msg.Prompt = &prompt;
  uint8_t code = 0;
  if (!msg.AssignSourceFile(ascent.InfoFile, code)) return false;
  msg.SetPartI(false);
  return msg.LoadAscent();
}

// Rejected layers as an operator marks them, then a layer selected.
void CheckedAsAnOperatorWould(TCheckDataPresenter& check) {
  const TUAMessage& m = check.Message;
  // Each call selects the band between two levels' pressures and presses that field's reject
  // button. The indices reach level 420, well within the 600 generated.
  const auto flag = [&](int first, int last, TFlagButton button) {
    check.BandChanged(m.Profile.Levels[first].Pressure, m.Profile.Levels[last].Pressure);
    check.ClickFlagRej(button, true, false);
  };
  flag(60, 75, TFlagButton::Level);
  flag(150, 170, TFlagButton::Temp);
  flag(230, 250, TFlagButton::DewPoint);
  flag(300, 330, TFlagButton::Height);
  flag(200, 240, TFlagButton::Wind);
  flag(380, 420, TFlagButton::Position);
  // Levels 360 to 440 stay selected: the zoomed scene zooms to this band and points at level 410
  // inside it.
  check.BandChanged(m.Profile.Levels[360].Pressure, m.Profile.Levels[440].Pressure);
}

// Keeps handling events for ms milliseconds so the shown window is laid out before pixel positions
// are read from it.
void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

bool ChartShots(const QString& folder, const std::function<bool(QWidget&, const QString&)>& grab) {
  QTemporaryDir work;
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  TUAZefMessage msg;
  if (!work.isValid() || !LoadAscent(msg, work.path().toStdString() + "/", prompt)) return false;
  bool ok = true;
  const struct {
    const char* file;
    int page;
    bool zoomed;
  } scenes[] = {{"chart-th.png", 0, false},
                {"chart-dv.png", 1, false},
                {"chart-xy.png", 2, false},
                {"chart-th-zoomed.png", 0, true}};
  for (const auto& scene : scenes) {
    // Each scene opens its own presenter and flags the layers again, so every picture shows the
    // same marks.
    TCheckDataPresenter check(msg, false, prompt);
    if (!check.Open()) return false;
    CheckedAsAnOperatorWould(check);
    if (scene.zoomed) check.ZoomToSelection();  // F8
    TfrmViewCheckData window(nullptr, check);
    window.pgcCharts->setCurrentIndex(scene.page);
    if (scene.zoomed) {
      // The tip over a temperature of the selected layer.
      window.show();
      Settle(300);
      TTHChart* chart = window.ChrtTemp;
      // Level 410 of the first point series lies in the selected band, so the tip belongs to the
      // zoomed layer.
      const QPointF at = chart->PointSeries()[0]->PixelOf(410);
      QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
      QApplication::sendEvent(chart, &move);
    }
    // A failed grab only clears ok, and the remaining scenes are still taken; a presenter that
    // fails to open stops the whole run.
    ok &= grab(window, folder + '/' + QString::fromLatin1(scene.file));
  }
  return ok;
}
