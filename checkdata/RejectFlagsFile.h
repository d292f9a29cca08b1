#pragma once
// Check-results files: the levels (and wind-shear records) with the
// operator's reject flags, kept beside the ascent file so that a later run or
// the other BUFR product of the same ascent starts from the flags already set.
// Loading takes the flags only: the ascent may have been processed again
// since the check was saved, and its new values must stand.
// One file per product: ".rjI" for "BUFR I", ".rjII" for "BUFRII", each with
// a wind-shear companion named by appending ".w" (".rjI.w", ".rjII.w").  The
// records are the 64-byte level and wind-shear records as they are.
#include <string>

#include "model/UAMessage.h"

// Levels file of the current product (by PartI), derived from SourceFile.
std::string RejectFlagsFileName(const TUAMessage& msg);
// The wind-shear companion of a levels file; saving and loading both use it.
std::string ShearFlagsFileName(const std::string& levelsFile);

// Copies the flags into the message: levelFlags (when given) must hold
// LevelCount bytes and shearFlags (when given) ShearCount bytes, else nothing
// is changed and the answer is false.  An array not given leaves those flags
// as they are.
bool ApplyRejectFlags(TUAMessage& msg, const tFlagRejArr* levelFlags,
                      const tFlagRejArr* shearFlags = nullptr);

// Writes the check-results files of the current product when at least one
// flag is set, deletes them when none is (a missing file is no error).
// Nothing is written or deleted for an empty level or wind-shear list.
// Raises EAeroError when a file cannot be written or deleted.
bool SaveRejectFlags(TUAMessage& msg);

// What loading a check-results file found.
struct tRejectFlagsLoad {
  // Some record no longer matches its level (time or pressure differs, a
  // measured value was changed, or the count of levels differs): the sounding
  // software processed the ascent again after the check was saved.
  bool AscentChanged = false;
  // Flags of records whose level is gone or moved; they were not placed.
  int Unplaced = 0;
};

// Places the reject flags of a levels file (and of its wind-shear companion)
// on the loaded levels.  Only the flags are taken, and only where record i
// still describes level i (same time and pressure); the measured values of
// the ascent as loaded are never replaced.  For "BUFR I" the records past
// LevelCount are the levels above 100 hPa of a whole-ascent file and are
// skipped quietly; for "BUFRII" they count as a changed ascent.  A size that
// is not a multiple of 64 is read for its whole records.  Raises EAeroError
// when an existing file cannot be read.
tRejectFlagsLoad LoadRejectFlags(TUAMessage& msg, const std::string& levelsFile);
