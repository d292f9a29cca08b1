// aerosend: the operator's program.
#include <QApplication>
#include <string>
#include <vector>

#include "shell/Clock.h"
#include "shell/MainWindowStartup.h"
#include "shell/ui/QtPrompt.h"
#include "ui/QtText.h"
#include "shell/ui/mfUlmar.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  std::vector<std::string> args;
  for (const QString& a : QCoreApplication::arguments().mid(1)) args.push_back(FromQ(a));

  TQtPrompt prompt;
  TSystemClock clock;
  TMainWindowStartup startup(args, FromQ(QCoreApplication::applicationDirPath()), prompt, clock);
  // A fatal stop has been logged and shown already; the window never appears.
  if (startup.Run() != TStartupOutcome::Ready) return 0;
  const TMainWindowCore& core = *startup.Core;

  TmfUlmar window;
  prompt.SetOwner(&window);
  window.setWindowTitle(ToQ(core.Caption));
  if (core.Minimise)
    window.showMinimized();
  else
    window.show();
  return app.exec();
}
