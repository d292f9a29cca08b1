#pragma once
// The shortcut installer's run: command line, parameter file, error texts.
// Console details (character set, waiting for a key) stay in main.cpp so this
// part works the same on every platform.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shortcutter/MiscShell.h"

// The section of the parameter file that describes the shortcut.
inline constexpr std::string_view kSetupSection = "setup";

// The parameter file named on the command line: a name without a folder is
// taken from the program's folder (programFolder ends with a separator), not
// from the current folder.
std::string ParamFilePath(std::string_view argument, std::string_view programFolder);

// Reads the shortcut's parameters from the parameter file's section "setup";
// prints the parameter file's path, a tab and FileName; checks the target.
// Raises EAeroError with the installer's message for bad input.
tShellLinkParams ReadShellLinkParams(std::string_view paramFile,
                                     const std::function<void(std::string_view)>& printLine);

// One run.  `args` are the program's arguments without the program name,
// Windows-1251.  Every line of output goes to printLine (Windows-1251, no line
// end).  Returns false when the run ended in an error, after printing the
// error and the "press Enter" line.
bool RunShortcutter(const std::vector<std::string>& args, std::string_view programFolder,
                    const std::function<void(std::string_view)>& printLine);
