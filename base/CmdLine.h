#pragma once
// Command-line switches: an argument whose first character is "-" or "/" and
// whose remaining characters equal the switch name (letter case ignored).
// `args` are the program's arguments without the program name.
#include <string>
#include <string_view>
#include <vector>

bool CmdLineSwitch(const std::vector<std::string>& args, std::string_view name);
// The argument after the first occurrence that has one; empty when the switch
// is absent or only stands last.
std::string CmdLineSwitchValue(const std::vector<std::string>& args, std::string_view name);

// Asked for the usage: "--help", "-h" or "/?" (letter case ignored) among
// the arguments.  Every program then prints its usage and ends with code 0.
bool HelpRequested(const std::vector<std::string>& args);
// Asked for the version: "--version" (letter case ignored) among the
// arguments.  Every program then prints its version line and ends with code 0.
bool VersionRequested(const std::vector<std::string>& args);
// The program's arguments without its name, as UTF-8 text: argv on Linux; on
// Windows the UTF-16 command line, since argv holds the arguments in the ANSI
// code page, which may lack their letters.
std::vector<std::string> ProgramArgumentsUtf8(int argc, char* argv[]);

// A path given on the command line in UTF-8 (a Linux program's arguments,
// as the file system there names files) as the Windows-1251 text the program
// holds paths in; NativePath() turns it back into the same bytes.  False when
// the argument is not UTF-8 or holds a character Windows-1251 lacks: it could
// not reach the file system unchanged.
bool CommandLinePathCp1251(std::string_view utf8, std::string& cp1251);

// Windows only: the program's arguments without its name, as Windows-1251
// text.  Windows hands them over in UTF-16; argv holds them in the ANSI code
// page, which need not be Windows-1251.
std::vector<std::string> ProgramArgumentsCp1251();
// Windows only: the same for a given command line (program name first).
std::vector<std::string> CommandLineArgumentsCp1251(const wchar_t* commandLine);
