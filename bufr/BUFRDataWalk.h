#pragma once
// Reading section 4 of a message along its section 3 descriptors, by the
// tables of BUFRTables.h: the one walk behind the program's own decoder and
// bufrdump's listing.  It knows the elements, sequences and operators our
// TEMP messages use (2 01, 2 05, 2 07, delayed replication of one
// descriptor) and refuses anything else.
#include <cstddef>
#include <string_view>
#include <vector>

#include "bufr/BUFRDecoder.h"
#include "bufr/BUFRTables.h"

// One value as the walk read it: the decoded value, the table B entry of an
// element (nullptr for the characters of 2 05 YYY) and the decimal scale in
// force for it (the table's, raised by 2 07 YYY).
struct tBUFRDataItem {
  tDecodedValue Value;
  const tBUFRElementInfo* Element = nullptr;
  int Scale = 0;
};

// Told what the walk meets, in message order.
class TBUFRDataVisitor {
 public:
  virtual ~TBUFRDataVisitor() = default;
  virtual void Item(const tBUFRDataItem& item) = 0;
  // A sequence descriptor is expanded (also a replicated one, each time).
  virtual void SequenceBegins(int /*code*/) {}
  // Replication number `index` (from 0) of `group` begins and ends.
  virtual void RepetitionBegins(int /*group*/, int /*index*/) {}
  virtual void RepetitionEnds(int /*group*/, int /*index*/) {}
};

// Walks `data` (section 4 after its four header octets) along `descriptors`
// (as FXXYYY) and answers the bits read.  Raises EAeroError when the data end
// before the descriptors do, or at a descriptor the walk does not know; the
// visitor has then seen everything before it.
size_t WalkBUFRData(std::string_view data, const std::vector<int>& descriptors,
                    TBUFRDataVisitor& visitor);
