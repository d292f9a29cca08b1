#pragma once
// The version of every aerosend program, set once by the build.
#include <string>

const char* ProgramVersion();
// "<program> <version>": the first line of --version and of "О программе".
std::string VersionLine(const std::string& program);
// The licence of every aerosend program, one line.
const char* LicenceLine();
// What --version prints: the version line, then the licence line, each
// ending with a line feed.
std::string VersionText(const std::string& program);
