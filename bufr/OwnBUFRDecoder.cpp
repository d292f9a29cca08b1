// The program's own BUFR edition 4 decoder: sections 0 to 5 checked for
// their lengths, the data section read by the walk of BUFRDataWalk.h.
#include <cstdint>
#include <string_view>

#include "base/Error.h"
#include "bufr/BUFRDataWalk.h"
#include "bufr/BUFRDecoder.h"
#include "bufr/Descriptor.h"

namespace {

// Reads n octets big-endian, for example bytes 00 01 2C give 300. It throws before reading if they
// run past the end, so every offset below is bounds-checked; n stays at most 3 here.
uint32_t Octets(std::string_view b, size_t at, int n) {
  if (at + static_cast<size_t>(n) > b.size()) throw EAeroError("BUFR: the message ends early");
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

// Keeps every value of the walk in message order.
class TValueList {
 public:
  // Collects the walk's values into the decoder's output. The four methods are the callbacks
  // WalkBUFRData calls.
  explicit TValueList(std::vector<tDecodedValue>& out) : out_(out) {}
  void Item(const tBUFRDataItem& item) { out_.push_back(item.Value); }
  // Sequence and repetition boundaries do not matter for a flat value list.
  void SequenceBegins(int) {}
  void RepetitionBegins(int, int) {}
  void RepetitionEnds(int, int) {}

 private:
  std::vector<tDecodedValue>& out_;
};

class TOwnBUFRDecoder final : public TBUFRDecoder {
 public:
  std::string Name() const override { return "aerosend"; }

  tDecodedBUFR Decode(std::string_view b) const override {
    tDecodedBUFR m;
    if (b.size() < 8 || b.substr(0, 4) != "BUFR")
      throw EAeroError("BUFR: no \"BUFR\" at the start");
    // Octets 4 to 6 give the total length, and the check below requires it to match the buffer
    // exactly.
    const size_t total = Octets(b, 4, 3);
    m.Edition = static_cast<int>(Octets(b, 7, 1));
    if (m.Edition != 4) throw EAeroError("BUFR: edition " + std::to_string(m.Edition));
    if (total != b.size())
      throw EAeroError("BUFR: section 0 gives " + std::to_string(total) +
                       " octets, the message has " + std::to_string(b.size()));
    size_t at = 8;
    const size_t s1 = Octets(b, at, 3);
    // Octets up to at+21 are read below, so section 1 must be at least 22 long.
    if (s1 < 22) throw EAeroError("BUFR: section 1 too short");
    m.MasterTable = static_cast<int>(Octets(b, at + 3, 1));
    m.Centre = static_cast<int>(Octets(b, at + 4, 2));
    m.SubCentre = static_cast<int>(Octets(b, at + 6, 2));
    m.UpdateSequence = static_cast<int>(Octets(b, at + 8, 1));
    // The top bit of this octet says whether an optional section 2 follows; it is skipped by its
    // own length.
    const bool optional = Octets(b, at + 9, 1) & 0x80;
    m.Category = static_cast<int>(Octets(b, at + 10, 1));
    m.SubCategory = static_cast<int>(Octets(b, at + 11, 1));
    m.LocalSubCategory = static_cast<int>(Octets(b, at + 12, 1));
    m.MasterVersion = static_cast<int>(Octets(b, at + 13, 1));
    m.LocalVersion = static_cast<int>(Octets(b, at + 14, 1));
    m.Year = static_cast<int>(Octets(b, at + 15, 2));
    m.Month = static_cast<int>(Octets(b, at + 17, 1));
    m.Day = static_cast<int>(Octets(b, at + 18, 1));
    m.Hour = static_cast<int>(Octets(b, at + 19, 1));
    m.Minute = static_cast<int>(Octets(b, at + 20, 1));
    m.Second = static_cast<int>(Octets(b, at + 21, 1));
    at += s1;
    if (optional) at += Octets(b, at, 3);
    const size_t s3 = Octets(b, at, 3);
    // After a 7-octet header, section 3 holds 2-octet descriptors, so its length must be 7 plus an
    // even number: 9 gives one descriptor, 8 is refused.
    if (s3 < 7 || (s3 - 7) % 2 != 0 || at + s3 > b.size())
      throw EAeroError("BUFR: section 3 length " + std::to_string(s3));
    m.Subsets = static_cast<int>(Octets(b, at + 4, 2));
    if (m.Subsets != 1) throw EAeroError("BUFR: " + std::to_string(m.Subsets) + " subsets");
    // Only uncompressed data is read.
    if (Octets(b, at + 6, 1) & 0x40) throw EAeroError("BUFR: compressed data");
    for (size_t i = at + 7; i + 1 < at + s3; i += 2) {
      m.Descriptors.push_back(DescriptorCode(static_cast<uint16_t>(Octets(b, i, 2))));
    }
    at += s3;
    const size_t s4 = Octets(b, at, 3);
    // Section 4 must end exactly where the final four octets begin.
    if (s4 < 4 || at + s4 + 4 != b.size())
      throw EAeroError("BUFR: section 4 length " + std::to_string(s4) +
                       " does not end the message before \"7777\"");
    if (b.substr(at + s4, 4) != "7777") throw EAeroError("BUFR: no \"7777\" at the end");
    TValueList values(m.Values);
    // The walk returns the bits it used, and the rest is padding. For example, s4 = 10 gives 48
    // data bits; a walk of 43 leaves 5, which is accepted.
    const size_t left =
        (s4 - 4) * 8 - WalkBUFRData(b.substr(at + 4, s4 - 4), m.Descriptors, values);
    // Eight or more bits left would be a whole unused octet.
    if (left >= 8)
      throw EAeroError("BUFR: section 4 holds " + std::to_string(left) + " bits after its data");
    return m;
  }
};

}  // namespace

std::unique_ptr<TBUFRDecoder> MakeOwnBUFRDecoder() { return std::make_unique<TOwnBUFRDecoder>(); }
