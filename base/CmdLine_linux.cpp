/*
 * On Linux, argv already holds UTF-8, so the arguments are copied without argv[0].
 */
#ifndef _WIN32
#include "base/CmdLine.h"

std::vector<std::string> ProgramArgumentsUtf8(int argc, char* argv[]) {
  return std::vector<std::string>(argv + 1, argv + argc);
}
#endif
