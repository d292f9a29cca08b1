#pragma once
// The version of every aerosend program, set once by the build.
#include <string>

const char* ProgramVersion();
// What --version prints: "<program> <version>".
std::string VersionLine(const std::string& program);
