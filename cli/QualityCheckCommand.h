#pragma once
// "aerosend-cli ASCENT QC": the quality checks of the whole ascent, one
// finding a line on standard output.  Nothing is written or recorded.
#include <ostream>

class TUAMessage;

// Exit code of a QC run.
enum : int {
  kQcNoFinding = 0,
  kQcFindings = 4,
};

// Loads the whole ascent (as for "BUFRII") with the operator's saved check
// results (".rjII") when there are any, runs the checks and prints
// "level<TAB>pressure hPa<TAB>check<TAB>text" per finding (level counted
// from 1).  Answers kQcNoFinding or kQcFindings; raises EAeroError when the
// ascent cannot be loaded.
int RunQualityCheckCommand(TUAMessage& message, std::ostream& out);
