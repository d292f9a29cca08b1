#pragma once
// The demo station (demo/) in a folder of its own: its settings with the
// archive and spool folders moved inside that folder, one generated ascent
// of its sounding system, and optionally an ASCVAR.CNF that names the ascent
// as the last one handled, so that the start-up reopens it.  For the window
// pictures, the start-up benchmark and the window tests.
#include <string>

#include "base/DateTime.h"

struct TDemoStation {
  std::string Settings;  // root + "cnf/": STATION.CNF, NIMB2BFR.CNF, DIRO.CNF, code lists
  std::string Program;   // root + "prog/": the program folder with ASCVAR.CNF
  std::string Archive;   // root + "archive/"
  std::string Spool;     // root + "spool/" with TLG/ and BUFR/
  std::string Ascent;    // the ascent's .info file
};

// root ends with "/"; demoFolder is the repository's demo/ (ending with "/").
// The ascent is launched at launch (UTC, whole minutes).
TDemoStation WriteDemoStation(const std::string& root, const std::string& demoFolder,
                              TDateTime launch, bool lastAscent);
