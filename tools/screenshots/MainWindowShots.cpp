#include "MainWindowShots.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "bulletins/Products.h"
#include "model/CodePage.h"
#include "model/MyIniFile.h"
#include "model/ScriptedPrompt.h"
#include "shell/AscentDetails.h"
#include "shell/Clock.h"
#include "shell/HeadlessSendServices.h"
#include "shell/MainWindowStartup.h"
#include "shell/ui/mfUlmar.h"
#include "tools/ascentgen/DemoStation.h"

bool MainWindowShots(const QString& folder,
                     const std::function<bool(QWidget&, const QString&)>& grab) {
  QTemporaryDir root;
  TSystemClock clock;
  // Launched two hours ago, to the minute, as scripts/run makes its ascents.
  const TDateTime launch = std::floor((clock.NowUTC() - 2.0 / 24) * 1440) / 1440;
  const TDemoStation station = WriteDemoStation(QDir(root.path()).filePath("").toStdString() + "/",
                                                AERO_SOURCE_DIR "/demo/", launch, false);
  // Questions take their default answers; the products go to the spool.
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  THeadlessSendServices services(prompt, {});
  auto start = [&] {
    auto startup = std::make_unique<TMainWindowStartup>(
        std::vector<std::string>{"-C", station.Settings}, station.Program, prompt, clock);
    return startup->Run() == TStartupOutcome::Ready ? std::move(startup) : nullptr;
  };
  auto file = [&](const char* name) { return folder + '/' + QLatin1String(name); };
  bool ok = true;

  if (auto startup = start()) {  // no recent ascent yet
    TmfUlmar window(*startup->Core, prompt, services);
    ok &= grab(window, file("mainwindow-started.png"));
  } else {
    ok = false;
  }
  TMyIniFile(station.Program + "ASCVAR.CNF").WriteDateTime("LAST", "dt", launch);
  if (auto startup = start()) {  // the start-up reopens it: the missing details are red
    TmfUlmar window(*startup->Core, prompt, services);
    ok &= grab(window, file("mainwindow-ascent-opened.png"));
  } else {
    ok = false;
  }
  if (auto startup = start()) {
    TmfUlmar window(*startup->Core, prompt, services);
    TAscentDetails& d = *startup->Core->Details;
    // The operator goes through every detail; entering one checks it.
    for (int tag = dtAscentNumber; tag <= dtTermination; ++tag) d.OnInfoEnter(tag);
    d.EnterText(dtObserver, txt("АБВ"));
    d.EnterText(dtSerial, "123456");
    d.ChooseItem(dtTermination, 0);
    window.Render();
    ok &= grab(window, file("mainwindow-details-entered.png"));
    for (QPushButton* b : window.Buttons) b->click();
    // A serial corrected after sending calls the BUFR products again (red);
    // once they went out again the BBB group turns blue.
    d.EnterText(dtSerial, "123457");
    window.Render();
    window.Buttons[ptBUFR1 - 1]->click();
    window.Buttons[ptBUFR2 - 1]->click();
    ok &= grab(window, file("mainwindow-sent.png"));
  } else {
    ok = false;
  }
  return ok;
}
