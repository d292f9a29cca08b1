#include "MainWindowShots.h"

#include <QAbstractSpinBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "base/CodePage.h"
#include "base/MyIniFile.h"
#include "base/ScriptedPrompt.h"
#include "bulletins/Products.h"
#include "shell/AscentDetails.h"
#include "shell/Clock.h"
#include "shell/HeadlessSendServices.h"
#include "shell/MainWindowStartup.h"
#include "shell/ui/SpinField.h"
#include "shell/ui/mfUlmar.h"
#include "tools/ascentgen/DemoStation.h"

namespace {

// The headless windows, keeping the first TTAA the workflow previews.
class TShotServices : public THeadlessSendServices {
 public:
  TShotServices(TPrompt& prompt, tPreviewShot& ttaa)
      : THeadlessSendServices(prompt, {}), ttaa_(ttaa) {}
  bool PreviewTLG(const std::string& caption, std::string& text, bool readOnly,
                  const std::string& okCaption) override {
    if (ttaa_.Text.empty() && caption.find("TTAA") != std::string::npos) {
      ttaa_.Caption = caption;
      ttaa_.Text = text;
    }
    return THeadlessSendServices::PreviewTLG(caption, text, readOnly, okCaption);
  }

 private:
  tPreviewShot& ttaa_;
};

// The main window with its open dialog photographed instead of run.
class TShotWindow : public TmfUlmar {
 public:
  using TmfUlmar::TmfUlmar;
  std::function<void(QFileDialog&)> OnOpenDialog;

 protected:
  QString ExecOpenDialog(QFileDialog& dialog) override {
    if (OnOpenDialog) OnOpenDialog(dialog);
    return {};
  }
};

// Text as the operator types it into a number field: through the field's
// own check, which takes the comma as the decimal point.
void TypeKeys(QAbstractSpinBox* field, const QString& text) {
  field->setFocus();
  auto* edit = field->findChild<QLineEdit*>();
  edit->selectAll();
  edit->insert(text);
}

}  // namespace

bool MainWindowShots(const QString& folder,
                     const std::function<bool(QWidget&, const QString&)>& grab,
                     tPreviewShot& ttaa) {
  QTemporaryDir root;
  TSystemClock clock;
  // Launched two hours ago, to the minute, as scripts/run makes its ascents.
  const TDateTime launch = std::floor((clock.NowUTC() - 2.0 / 24) * 1440) / 1440;
  const TDemoStation station = WriteDemoStation(QDir(root.path()).filePath("").toStdString() + "/",
                                                AERO_SOURCE_DIR "/demo/", launch, false);
  // Questions take their default answers; the products go to the spool.
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  TShotServices services(prompt, ttaa);
  // BBB "RR" is allowed, for the reopened picture.
  TMyIniFile(station.Settings + "NIMB2BFR.CNF").WriteInteger("OPTIONS", "RRx", 1);
  auto start = [&] {
    auto startup = std::make_unique<TMainWindowStartup>(
        std::vector<std::string>{"-C", station.Settings}, station.Program, prompt, clock);
    return startup->Run() == TStartupOutcome::Ready ? std::move(startup) : nullptr;
  };
  auto file = [&](const char* name) { return folder + '/' + QLatin1String(name); };
  bool ok = true;

  if (auto startup = start()) {  // no recent ascent yet
    TShotWindow window(*startup->Core, prompt, services);
    ok &= grab(window, file("mainwindow-started.png"));
    // The open dialog, in Russian as all of the program.
    window.OnOpenDialog = [&](QFileDialog& dialog) { ok &= grab(dialog, file("opendialog.png")); };
    window.show();
    window.btnAscent->click();
    window.close();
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
  if (auto startup = start()) {  // a nozzle lift typed with the comma of a Russian keyboard
    TmfUlmar window(*startup->Core, prompt, services);
    window.show();
    TypeKeys(window.speNozzleLift, QStringLiteral("1,5"));
    ok &= grab(window, file("mainwindow-comma.png"));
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
    // "BUFR I" once more, as an additional message RRB.
    d.SetBBB(true, false, 1);
    window.Render();
    window.Buttons[ptBUFR1 - 1]->click();
  } else {
    ok = false;
  }
  if (auto startup = start()) {  // reopened: the sent products with their BBB
    TmfUlmar window(*startup->Core, prompt, services);
    ok &= grab(window, file("mainwindow-reopened-bbb.png"));
  } else {
    ok = false;
  }
  return ok;
}
