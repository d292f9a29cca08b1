#pragma once
// A readable listing of a BUFR TEMP message of ours, with or without the WMO
// envelope: the envelope, sections 0 to 5 with their lengths, the
// descriptors, then every data element with its value in BUFR units, the
// levels one per line.  It knows the elements and sequences our encoder
// uses, and says so when it meets anything else.
#include <string>

// The listing of the file's bytes.  Problems (no "BUFR", a length that does
// not match, an unknown descriptor, data running out) are reported in the
// listing itself, after everything that could be read.
std::string DumpBUFR(const std::string& bytes);
