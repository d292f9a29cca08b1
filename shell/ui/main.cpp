// aerosend: the operator's program.
#include <QApplication>
#include <QIcon>
#include <QSessionManager>
#include <cstdio>
#include <string>
#include <vector>

#include "base/CmdLine.h"
#include "base/ExecutableFolder.h"
#include "base/InstalledFolders.h"
#include "base/ProgramVersion.h"
#include "shell/Clock.h"
#include "shell/MainWindowStartup.h"
#include "shell/ui/QtPrompt.h"
#include "shell/ui/QtSendServices.h"
#include "shell/ui/SingleInstance.h"
#include "shell/ui/mfUlmar.h"
#include "ui/QtText.h"
#include "ui/QtTranslation.h"

namespace {

const char kUsage[] =
    "usage: aerosend [-C folder] [-L log] [-AC] [-M] [-Q]\n"
    "  -C folder  the settings folder (STATION.CNF, NIMB2BFR.CNF, DIRO.CNF);\n"
    "             without it the program's own folder (see folders below)\n"
    "  -L log     append the start-up steps to this log file\n"
    "  -AC        keep ASCVAR.CNF in the current folder, not in the program's\n"
    "  -M         start minimised\n"
    "  -Q         ask before closing until a BUFR product has been sent\n"
    "  -h, --help this text\n"
    "  --version  the version\n"
    "Switches may also begin with /; letter case does not matter.\n"
    "Exit code 0, or 1 after a fatal stop at start-up.\n";

}  // namespace

int main(int argc, char* argv[]) {
  // Before the application object: the usage and version need no display.
  const std::vector<std::string> rawArgs(argv + 1, argv + argc);
  if (HelpRequested(rawArgs)) {
    std::fputs((kUsage + FolderRulesHelp()).c_str(), stdout);
    return 0;
  }
  if (VersionRequested(rawArgs)) {
    std::fputs(VersionText("aerosend").c_str(), stdout);
    return 0;
  }
  QApplication app(argc, argv);
  // The installed icon (share/icons/hicolor) for the taskbar; none in a build.
  QApplication::setWindowIcon(QIcon::fromTheme("aerosend"));
  LoadQtTranslation(app);
  // A copy already running is brought to the front, before this one opens
  // its log or reads any settings.  Otherwise the name is claimed at once:
  // a second start during this start-up (while it asks a question) finds
  // this copy and ends, instead of running a whole copy of its own.
  TSingleInstance instance;
  if (!instance.Claim()) return 0;
  // Until the window exists, a second start brings the start-up's question
  // to the front.
  QMetaObject::Connection early =
      QObject::connect(&instance, &TSingleInstance::Activated, &RaiseActiveModal);

  std::vector<std::string> args;
  for (const QString& a : QCoreApplication::arguments().mid(1)) args.push_back(FromQ(a));
  TQtPrompt prompt;
  TSystemClock clock;
  TMainWindowStartup startup(args, ExecutableFolder(), prompt, clock);
  // A fatal stop has been logged and shown already; the window never appears.
  const TStartupOutcome outcome = startup.Run();
  if (outcome != TStartupOutcome::Ready) return StartupExitCode(outcome);

  TQtSendServices services(nullptr, prompt);
  TmfUlmar window(*startup.Core, prompt, services);
  prompt.SetOwner(&window);
  services.SetOwner(&window);
  QObject::disconnect(early);
  QObject::connect(&instance, &TSingleInstance::Activated, &window, &TmfUlmar::BringToFront);
  // The end of the desktop session closes the window as the operator would,
  // with its questions when the session allows them.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                   [&window](QSessionManager& session) {
                     if (session.allowsInteraction() && !window.close()) session.cancel();
                   });
  window.ShowFirst();
  return app.exec();
}
