/*
 * Switches the console's output code page to UTF-8 on Windows builds.
 */
#ifdef _WIN32
#include <windows.h>

#include "cli/Utf8Console.h"

void UseUtf8Console() { SetConsoleOutputCP(CP_UTF8); }
#endif  // _WIN32
