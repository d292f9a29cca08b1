/*
 * On Linux, takes the console codeset from the locale, uses UTF-8 in place of a plain-ASCII
 * codeset, and decodes argv through it.
 */
#ifndef _WIN32
#include <langinfo.h>
#include <unistd.h>

#include <clocale>

#include "base/CodePage.h"
#include "base/Console.h"

void PrepareConsole() { std::setlocale(LC_ALL, ""); }

std::string ConsoleCodeset() {
  const char* cs = nl_langinfo(CODESET);
  std::string codeset = cs != nullptr ? cs : "";
  // ANSI_X3.4-1968 is the name glibc reports for ASCII, as in the C locale.
  if (codeset.empty() || SameTextCp1251(codeset, "ANSI_X3.4-1968") ||
      SameTextCp1251(codeset, "ASCII") || SameTextCp1251(codeset, "US-ASCII"))
    return "UTF-8";
  return codeset;
}

std::vector<std::string> ConsoleArgumentsCp1251(int argc, char* argv[]) {
  // The codeset is read once and used for every argument; argv[0] is skipped.
  const std::string codeset = ConsoleCodeset();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(ConsoleToCp1251(argv[i], codeset));
  return args;
}

bool StdinIsTerminal() { return isatty(STDIN_FILENO) != 0; }
#endif
