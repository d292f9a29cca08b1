/*
 * On Windows, the console is set to code page 1251, so its codeset is fixed and the arguments come
 * from the UTF-16 command line.
 */
#ifdef _WIN32
#include <windows.h>

#include <io.h>

#include <cstdio>

#include "base/CmdLine.h"
#include "base/Console.h"

void PrepareConsole() { SetConsoleOutputCP(1251); }

std::string ConsoleCodeset() { return "CP1251"; }

std::vector<std::string> ConsoleArgumentsCp1251(int, char*[]) { return ProgramArgumentsCp1251(); }

bool StdinIsTerminal() { return _isatty(_fileno(stdin)) != 0; }
#endif
