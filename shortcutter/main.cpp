// shortcutter: puts a desktop shortcut described by a parameter file on the
// user's desktop, or with -A (/A) on the desktop of all users.  Run by the
// installation; always ends with exit code 0.
#ifdef _WIN32
#include <windows.h>

#include <io.h>
#else
#include <unistd.h>
#endif

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/CmdLine.h"
#include "base/CodePage.h"
#include "base/ExecutableFolder.h"
#include "base/FileUtils.h"
#include "base/ProgramVersion.h"
#include "base/WideText.h"
#include "shortcutter/ConsoleText.h"
#include "shortcutter/Shortcutter.h"

namespace {

const char kUsage[] =
    "usage: shortcutter PARAMFILE [-A]\n"
    "  Puts the shortcut described in section [setup] of PARAMFILE on the\n"
    "  user's desktop (with -A or /A: on the desktop of all users).  A file name\n"
    "  without a folder is taken from the program's folder.\n"
    "  -h, --help  this text\n"
    "  --version   the version\n";

bool StdinIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stdin)) != 0;
#else
  return isatty(STDIN_FILENO) != 0;
#endif
}

// Waits for Enter after an error so that the operator can read it.  An
// installation that runs us without a terminal, or with standard input
// closed, must not hang here: the wait ends at once then.
void WaitForEnter() {
  if (!StdinIsTerminal()) return;
  for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
  }
}

// The arguments as Windows-1251 text.
std::vector<std::string> Arguments([[maybe_unused]] int argc, [[maybe_unused]] char** argv,
                                   [[maybe_unused]] const std::string& codeset) {
#ifdef _WIN32
  return ProgramArgumentsCp1251();
#else
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(ConsoleToCp1251(argv[i], codeset));
  return args;
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  SetConsoleOutputCP(1251);
#else
  std::setlocale(LC_ALL, "");
#endif
  const std::string codeset = ConsoleCodeset();
  const std::vector<std::string> args = Arguments(argc, argv, codeset);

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
