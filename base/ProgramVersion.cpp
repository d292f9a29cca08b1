#include "base/ProgramVersion.h"

// The build passes the project's version to this file alone, so that a new
// version recompiles one file.
#ifndef AERO_VERSION
#error "AERO_VERSION is set by the build"
#endif

const char* ProgramVersion() { return AERO_VERSION; }

std::string VersionLine(const std::string& program) { return program + " " + ProgramVersion(); }

const char* LicenceLine() {
  return "License GPL-3.0-or-later <https://www.gnu.org/licenses/gpl-3.0.html>: "
         "free to change and pass on, with no warranty.";
}

std::string VersionText(const std::string& program) {
  return VersionLine(program) + "\n" + LicenceLine() + "\n";
}
