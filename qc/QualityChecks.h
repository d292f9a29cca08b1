#pragma once
// The quality checks of an ascent's levels: they find, show and explain
// suspicious values; they never flag anything.  Items the operator has
// already flagged out are left out of every check.
#include <cstdint>
#include <vector>

#include "model/UAMessage.h"
#include "qc/QcFinding.h"

// The levels the checks read and the reject flags that count for them.
struct tQcProfile {
  const tAscentLevel* Levels = nullptr;
  int Count = 0;
  // One byte per level: the check window's working flags; nullptr: the
  // levels' own RejFlags.
  const uint8_t* Flags = nullptr;
  double StationLat = 0;  // degrees, for the distances of the displacement

  uint8_t FlagsOf(int i) const { return Flags ? Flags[i] : Levels[i].RejFlags; }
};

// The ascent's levels with their own flags, or with flags (one per level).
tQcProfile QcProfileOf(const TUAMessage& msg, const tFlagRejArr* flags = nullptr);

// Every check, findings in level order (for one level, in the order of the
// checks).  A value that a check of an earlier class found wrong is left
// out of the later ones, so one fault gives one finding.
std::vector<tQcFinding> RunQualityChecks(const tQcProfile& profile);
