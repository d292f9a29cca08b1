#pragma once
// Check-results files: the levels (and wind-shear records) with the
// operator's reject flags, kept beside the ascent file so that a later run or
// the other BUFR product of the same ascent starts from the flags already set.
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

// Reads a levels file (and its wind-shear companion) over the first levels
// of the message.  For "BUFR I" a longer file is read up to LevelCount; for
// "BUFRII" a file with more records than the message has levels is refused
// (false) and nothing is changed.  A size that is not a multiple of 64 is
// read for its whole records.  Raises EAeroError when an existing file cannot
// be read.
bool LoadRejectFlags(TUAMessage& msg, const std::string& levelsFile);
