/*
 * Turns the bytes of a file holding a BUFR message into a text listing. It finds the first "BUFR"
 * and reads the fixed octets of sections 0, 1 and 3 big-endian through Octets, collecting the
 * section 3 descriptors on the way. It then hands the section 4 bytes and those descriptors to
 * WalkBUFRData, with a TDataListing that writes each element or repetition line into the same
 * output string. Octets uses std::string::at, so reading past the end throws std::out_of_range;
 * the outer catch then closes the listing after whatever was already shown. Errors from the walk
 * are caught on their own, so section 5 is still listed.
 */
#include "tools/bufrdump/BUFRDump.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bufr/BUFRDataWalk.h"
#include "bufr/BUFRTables.h"
#include "bufr/Descriptor.h"

namespace {

std::string Fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
// vsnprintf cuts anything past 511 characters and always ends the buffer with a null, so a long
// piece comes back shortened rather than overrunning.
std::string Fmt(const char* f, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, f);
  std::vsnprintf(buf, sizeof buf, f, ap);
  va_end(ap);
  return buf;
}

// Only bytes 32 to 126 are kept as they are; any other byte becomes an escape, so a byte 0x0A
// shows as \x0A.
std::string ShowChars(const tDecodedValue& v) {
  if (v.Missing) return "missing";
  std::string out = "\"";
  for (unsigned char c : v.Text)
    out += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c)) : Fmt("\\x%02X", c);
  return out + "\"";
}

// An item without an element is shown as characters. Flag tables are shown in hex. Numbers get
// Scale decimals, with a negative scale giving none: scale 1 shows 27.5 as "27.5", scale -1 as
// "28".
std::string Shown(const tBUFRDataItem& item) {
  const tDecodedValue& v = item.Value;
  if (item.Element == nullptr || item.Element->Chars) return ShowChars(v);
  if (v.Missing) return "missing";
  if (std::string_view(item.Element->Unit) == "flags")
    return Fmt("0x%llX", static_cast<unsigned long long>(v.Value));
  return Fmt("%.*f", item.Scale > 0 ? item.Scale : 0, v.Value);
}

// The data section as the walk reads it: an element a line, each
// repetition of a replicated group (a level, a wind-shear record) on one.
class TDataListing {
 public:
  explicit TDataListing(std::string& out) : out_(out) {}

  // Inside a repetition each value becomes a 12-wide column of the pending line; outside one, each
  // item gets its own line, and a missing value is printed without its unit.
  void Item(const tBUFRDataItem& item) {
    const int d = item.Value.Code;
    if (repeating_) {
      line_ += Fmt(" %12s", Shown(item).c_str());
    } else if (item.Element == nullptr) {
      out_ += Fmt("  %s  characters (%d)       = %s\n", DescriptorText(d).c_str(), d % 1000,
                  Shown(item).c_str());
    } else {
      const std::string shown = Shown(item);
      out_ += Fmt("  %s  %-26s = %s %s\n", DescriptorText(d).c_str(), item.Element->Name,
                  shown.c_str(), shown == "missing" ? "" : item.Element->Unit);
    }
  }

  // Inside a repetition a sequence heading would break the one-line-per-repetition layout, so none
  // is written.
  void SequenceBegins(int code) {
    if (!repeating_) out_ += Fmt("  -- sequence %s\n", DescriptorText(code).c_str());
  }

  // The first repetition writes a heading naming the columns: the members of the group's sequence,
  // or the group itself if it is no sequence. Each member is shown by element name where one is
  // known. Every repetition then starts a new line numbered from 1.
  void RepetitionBegins(int group, int index) {
    if (index == 0) {
      out_ += Fmt("  -- %s, one line each:", DescriptorText(group).c_str());
      const auto seq = BUFRSequences().find(group);
      for (int d : seq != BUFRSequences().end() ? seq->second : std::vector<int>{group}) {
        const auto e = BUFRElements().find(d);
        out_ += " " + (e != BUFRElements().end() ? std::string(e->second.Name) : DescriptorText(d));
      }
      out_ += "\n";
    }
    repeating_ = true;
    line_ = Fmt("  %5d", index + 1);
  }

  void RepetitionEnds(int, int) { Flush(); }

  // A repetition cut short by the end of the data still shows what it read.
  void Flush() {
    if (repeating_) out_ += line_ + "\n";
    repeating_ = false;
  }

 private:
  std::string& out_;
  bool repeating_ = false;
  std::string line_;
};

// Reads n octets big-endian; for example 00 01 2C with n = 3 gives 300. n must stay at most 4 to
// fit the result.
uint32_t Octets(const std::string& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(b.at(at + i));
  return v;
}

// Unlike ShowChars, this keeps bytes from 127 up and escapes only control bytes below 32.
std::string Printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s)
    out += c >= 32 ? std::string(1, static_cast<char>(c)) : Fmt("\\x%02X", c);
  return out;
}

}  // namespace

std::string DumpBUFR(const std::string& bytes) {
  std::string out;
  const size_t start = bytes.find("BUFR");
  if (start == std::string::npos) return "no BUFR message found\n";
  if (start > 0) {
    // The WMO envelope: SOH, CR CR LF, sequence number, CR CR LF, heading, CR CR LF.
    out += "envelope before the message: \"" + Printable(bytes.substr(0, start)) + "\"\n";
  }
  try {
    // Octets 5 to 7 of section 0 hold the whole message length, and octet 8 holds the edition.
    const size_t total = Octets(bytes, start + 4, 3);
    out += Fmt("section 0: \"BUFR\", total length %zu, edition %u\n", total,
               Octets(bytes, start + 7, 1));
    // A short file is only noted here; the listing goes on until a read actually runs past the
    // end.
    if (start + total > bytes.size())
      out += Fmt("  the file holds only %zu octets from \"BUFR\" on\n", bytes.size() - start);
    size_t at = start + 8;
    // The offsets read below follow the edition 4 layout of section 1, with two-octet centre,
    // sub-centre and year.
    const size_t s1 = Octets(bytes, at, 3);
    out +=
        Fmt("section 1: length %zu, master table %u, centre %u, sub-centre %u, update %u,\n"
            "  flags 0x%02X, category %u, sub-category %u, local sub-category %u,\n"
            "  tables %u/%u, time %04u-%02u-%02u %02u:%02u:%02u\n",
            s1, Octets(bytes, at + 3, 1), Octets(bytes, at + 4, 2), Octets(bytes, at + 6, 2),
            Octets(bytes, at + 8, 1), Octets(bytes, at + 9, 1), Octets(bytes, at + 10, 1),
            Octets(bytes, at + 11, 1), Octets(bytes, at + 12, 1), Octets(bytes, at + 13, 1),
            Octets(bytes, at + 14, 1), Octets(bytes, at + 15, 2), Octets(bytes, at + 17, 1),
            Octets(bytes, at + 18, 1), Octets(bytes, at + 19, 1), Octets(bytes, at + 20, 1),
            Octets(bytes, at + 21, 1));
    at += s1;
    const size_t s3 = Octets(bytes, at, 3);
    std::vector<int> descriptors;
    // Descriptors start at the eighth octet of section 3, two octets each. A trailing odd octet is
    // skipped: a length of 13 gives descriptors at offsets 7, 9 and 11.
    for (size_t i = at + 7; i + 1 < at + s3; i += 2) {
      descriptors.push_back(DescriptorCode(static_cast<uint16_t>(Octets(bytes, i, 2))));
    }
    out += Fmt("section 3: length %zu, subsets %u, flags 0x%02X, %zu descriptors:\n ", s3,
               Octets(bytes, at + 4, 2), Octets(bytes, at + 6, 1), descriptors.size());
    for (int d : descriptors) out += " " + DescriptorText(d);
    out += "\n";
    at += s3;
    const size_t s4 = Octets(bytes, at, 3);
    out += Fmt("section 4: length %zu\n", s4);
    // The end is clamped to the file, so a truncated section 4 is still walked over what is there.
    // The data starts after the three length octets and one reserved octet.
    const size_t dataEnd = std::min(at + s4, bytes.size());
    const std::string_view data = dataEnd > at + 4
                                      ? std::string_view(bytes).substr(at + 4, dataEnd - at - 4)
                                      : std::string_view();
    TDataListing listing(out);
    try {
      const size_t used = WalkBUFRData(data, descriptors, listing);
      // For example, s4 = 100 with 760 bits used leaves 96 * 8 - 760 = 8 padding bits.
      out += Fmt("  %zu data bits, %zu padding bits\n", used, (s4 - 4) * 8 - used);
    } catch (const std::exception& e) {
      // The walk may stop inside a repetition; flushing keeps the values it had already read on
      // that line.
      listing.Flush();
      out += Fmt("  stopped: %s\n", e.what());
    }
    at += s4;
    out += Fmt("section 5: \"%s\"%s\n", Printable(bytes.substr(at, 4)).c_str(),
               bytes.compare(at, 4, "7777") == 0 ? "" : " (expected \"7777\")");
    at += 4;
    // The sum is measured from "BUFR", so it can be compared directly with the length given in
    // section 0.
    if (at - start != total)
      out += Fmt("  the sections add up to %zu octets, not %zu\n", at - start, total);
    if (at < bytes.size()) out += "after the message: \"" + Printable(bytes.substr(at)) + "\"\n";
  } catch (const std::out_of_range&) {
    out += "the file ends inside the message\n";
  }
  return out;
}
