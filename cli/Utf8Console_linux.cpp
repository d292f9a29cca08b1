/*
 * Does nothing on builds other than Windows.
 */
#ifndef _WIN32
#include "cli/Utf8Console.h"

void UseUtf8Console() {}
#endif  // !_WIN32
