#pragma once
// The WMO table B elements and table D sequences our TEMP messages use, as
// the WMO tables define them.  They are written here a second time, apart
// from the encoder's layout, on purpose: the program's own decoder reads a
// message by these tables alone, so that a fault in the layout shows as a
// difference instead of being read back the way it was written.
#include <map>
#include <vector>

struct tBUFRElementInfo {
  const char* Name;
  int Width;  // bits (characters: 8 per character)
  int Scale;
  int Reference;
  bool Chars;
  const char* Unit;  // "code" and "flags" for code and flag tables
};

// Table B by descriptor F X Y written as the integer FXXYYY.
const std::map<int, tBUFRElementInfo>& BUFRElements();
// Table D: each sequence expanded one level, in message order.  1 XX 000
// followed by a count element is a delayed replication of the descriptor
// after the count.
const std::map<int, std::vector<int>>& BUFRSequences();
