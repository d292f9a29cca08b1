// shortcutter: puts a desktop shortcut described by a parameter file on the
// user's desktop, or with -A (/A) on the desktop of all users.  Run by the
// installation; always ends with exit code 0.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/CmdLine.h"
#include "base/CodePage.h"
#include "base/Console.h"
#include "base/ExecutableFolder.h"
#include "base/FileUtils.h"
#include "base/ProgramVersion.h"
#include "shortcutter/Shortcutter.h"

namespace {

const char kUsage[] =
    "usage: shortcutter PARAMFILE [-A]\n"
    "  Puts the shortcut described in section [setup] of PARAMFILE on the\n"
    "  user's desktop (with -A or /A: on the desktop of all users).  A file name\n"
    "  without a folder is taken from the program's folder.\n"
    "  -h, --help  this text\n"
    "  --version   the version\n";

// Waits for Enter after an error so that the operator can read it.  An
// installation that runs us without a terminal, or with standard input
// closed, must not hang here: the wait ends at once then.
void WaitForEnter() {
  if (!StdinIsTerminal()) return;
  for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  PrepareConsole();
  const std::string codeset = ConsoleCodeset();
  const std::vector<std::string> args = ConsoleArgumentsCp1251(argc, argv);

  auto printLine = [&codeset](std::string_view line) {
    const std::string text = Cp1251ToConsole(line, codeset) + '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  };
  if (HelpRequested(args)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (VersionRequested(args)) {
    std::fputs(VersionText("shortcutter").c_str(), stdout);
    return 0;
  }
  if (!RunShortcutter(args, ExecutableFolder(), printLine)) WaitForEnter();
  return 0;
}
