#pragma once
// Process-wide folders, settled once at start-up and read everywhere.
#include <string>

// Folder of STATION.CNF, NIMB2BFR.CNF, DIRO.CNF and the default BUFRCODES.CNF;
// ends with a separator (or is empty before start-up has settled it).
std::string& SettingsFolder();
// Folder of ASCVAR.CNF: the program's folder, the current one, or the
// user's state folder of an installed program; ends with a separator.
std::string& StateFolder();
