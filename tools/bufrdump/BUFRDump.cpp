#include "tools/bufrdump/BUFRDump.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TElement {
  const char* name;
  int width;
  int scale;
  int reference;
  bool chars;
  const char* unit;
};

// The elements our TEMP messages use, as the WMO tables define them.
const std::map<int, TElement>& Elements() {
  static const std::map<int, TElement> table = {
      {1001, {"block number", 7, 0, 0, false, ""}},
      {1002, {"station number", 10, 0, 0, false, ""}},
      {1011, {"ship or mobile station", 72, 0, 0, true, ""}},
      {1081, {"radiosonde serial number", 160, 0, 0, true, ""}},
      {1082, {"ascension number", 14, 0, 0, false, ""}},
      {1083, {"release number", 3, 0, 0, false, ""}},
      {1095, {"observer", 32, 0, 0, true, ""}},
      {2003, {"measuring equipment", 4, 0, 0, false, "code"}},
      {2011, {"radiosonde type", 8, 0, 0, false, "code"}},
      {2013, {"solar and IR correction", 4, 0, 0, false, "code"}},
      {2014, {"tracking technique", 7, 0, 0, false, "code"}},
      {2015, {"completeness", 4, 0, 0, false, "code"}},
      {2016, {"configuration", 5, 0, 0, false, "flags"}},
      {2017, {"humidity correction", 5, 0, 0, false, "code"}},
      {2066, {"ground receiving system", 6, 0, 0, false, "code"}},
      {2067, {"operating frequency", 15, -5, 0, false, "Hz"}},
      {2080, {"balloon manufacturer", 6, 0, 0, false, "code"}},
      {2081, {"balloon type", 5, 0, 0, false, "code"}},
      {2082, {"balloon weight", 12, 3, 0, false, "kg"}},
      {2083, {"balloon shelter", 4, 0, 0, false, "code"}},
      {2084, {"gas type", 4, 0, 0, false, "code"}},
      {2085, {"amount of gas", 13, 3, 0, false, "kg"}},
      {2086, {"train length", 10, 1, 0, false, "m"}},
      {2095, {"pressure sensor", 5, 0, 0, false, "code"}},
      {2096, {"temperature sensor", 5, 0, 0, false, "code"}},
      {2097, {"humidity sensor", 5, 0, 0, false, "code"}},
      {2102, {"antenna height", 8, 0, 0, false, "m"}},
      {2103, {"radome", 2, 0, 0, false, "flags"}},
      {2191, {"geopotential calculation", 4, 0, 0, false, "code"}},
      {4001, {"year", 12, 0, 0, false, ""}},
      {4002, {"month", 4, 0, 0, false, ""}},
      {4003, {"day", 6, 0, 0, false, ""}},
      {4004, {"hour", 5, 0, 0, false, ""}},
      {4005, {"minute", 6, 0, 0, false, ""}},
      {4006, {"second", 6, 0, 0, false, ""}},
      {4086, {"time since launch", 15, 0, -8192, false, "s"}},
      {5001, {"latitude", 25, 5, -9000000, false, "deg"}},
      {5015, {"latitude displacement", 25, 5, -9000000, false, "deg"}},
      {6001, {"longitude", 26, 5, -18000000, false, "deg"}},
      {6015, {"longitude displacement", 26, 5, -18000000, false, "deg"}},
      {7004, {"pressure", 14, -1, 0, false, "Pa"}},
      {7007, {"height", 17, 0, -1000, false, "m"}},
      {7030, {"station ground height", 17, 1, -4000, false, "m"}},
      {7031, {"barometer height", 17, 1, -4000, false, "m"}},
      {8002, {"vertical significance", 6, 0, 0, false, "code"}},
      {8021, {"time significance", 5, 0, 0, false, "code"}},
      {8042, {"sounding significance", 18, 0, 0, false, "flags"}},
      {10009, {"geopotential height", 17, 0, -1000, false, "gpm"}},
      {11001, {"wind direction", 9, 0, 0, false, "deg"}},
      {11002, {"wind speed", 12, 1, 0, false, "m/s"}},
      {11061, {"wind shear 1 km below", 12, 1, 0, false, "m/s"}},
      {11062, {"wind shear 1 km above", 12, 1, 0, false, "m/s"}},
      {12101, {"temperature", 16, 2, 0, false, "K"}},
      {12103, {"dew point", 16, 2, 0, false, "K"}},
      {20011, {"cloud amount", 4, 0, 0, false, "code"}},
      {20012, {"cloud type", 6, 0, 0, false, "code"}},
      {20013, {"height of cloud base", 11, -1, -40, false, "m"}},
      {22043, {"sea temperature", 15, 2, 0, false, "K"}},
      {25061, {"software", 96, 0, 0, true, ""}},
      {25065, {"azimuth correction", 11, 2, -1000, false, "deg"}},
      {25066, {"elevation correction", 11, 2, -1000, false, "deg"}},
      {31001, {"replication count", 8, 0, 0, false, ""}},
      {31002, {"replication count", 16, 0, 0, false, ""}},
      {33024, {"elevation quality mark", 4, 0, 0, false, "code"}},
      {35035, {"reason for termination", 5, 0, 0, false, "code"}},
  };
  return table;
}

// The sequences our messages use, expanded to the elements in message order
// (1 01 000 and a count element: the next descriptor is replicated).
const std::map<int, std::vector<int>>& Sequences() {
  static const std::map<int, std::vector<int>> table = {
      {309052, {1001, 1002, 1011, 2011, 2013, 2014, 2003, 8021, 4001, 4002, 4003, 4004, 4005,
                4006, 5001, 6001, 7030, 7031, 7007, 33024, 8002, 20011, 20013, 20012, 20012,
                20012, 8002, 22043, 101000, 31002, 303054, 101000, 31001, 303051}},
      {301128, {1081, 1082, 1083, 1095, 2015, 2016, 2017, 2066, 2067, 2080, 2081, 2082, 2083,
                2084, 2085, 2086, 2095, 2096, 2097, 2103, 2191, 25061, 35035}},
      {303054, {4086, 8042, 7004, 10009, 5015, 6015, 12101, 12103, 11001, 11002}},
      {303051, {4086, 8042, 7004, 5015, 6015, 11061, 11062}},
  };
  return table;
}

std::string Fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string Fmt(const char* f, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, f);
  std::vsnprintf(buf, sizeof buf, f, ap);
  va_end(ap);
  return buf;
}

std::string FXY(int code) {
  return Fmt("%d %02d %03d", code / 100000, code / 1000 % 100, code % 1000);
}

struct TOutOfData : std::runtime_error {
  TOutOfData() : std::runtime_error("the data end before the descriptors do") {}
};

class TReader {
 public:
  TReader(const std::string& bytes, size_t begin, size_t end)
      : b_(bytes), pos_(begin * 8), end_(end * 8) {}
  uint64_t Bits(int width) {
    if (pos_ + static_cast<size_t>(width) > end_) throw TOutOfData();
    uint64_t v = 0;
    for (int i = 0; i < width; ++i, ++pos_)
      v = v << 1 | ((static_cast<uint8_t>(b_[pos_ / 8]) >> (7 - pos_ % 8)) & 1u);
    return v;
  }
  std::string Chars(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(Bits(8));
    return s;
  }
  size_t Pos() const { return pos_; }

 private:
  const std::string& b_;
  size_t pos_, end_;
};

std::string ShowChars(const std::string& s) {
  if (s.find_first_not_of('\xFF') == std::string::npos) return "missing";
  std::string out = "\"";
  for (unsigned char c : s) out += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c)) : Fmt("\\x%02X", c);
  return out + "\"";
}

// Walks the data section along the descriptors and lists every value.
class TDataLister {
 public:
  TDataLister(TReader& r, std::string& out) : r_(r), out_(out) {}

  void Descriptors(const std::vector<int>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      const int d = list[i];
      const int f = d / 100000;
      if (f == 1) {
        // Delayed replication: the count element, then the replicated group.
        const int count = static_cast<int>(Number(list.at(i + 1), true));
        const int group = list.at(i + 2);
        for (int k = 0; k < count; ++k) Group(group, k);
        i += 2;
      } else if (f == 2) {
        Operator(d);
      } else if (f == 3) {
        auto seq = Sequences().find(d);
        if (seq == Sequences().end()) throw std::runtime_error("unknown sequence " + FXY(d));
        out_ += Fmt("  -- sequence %s\n", FXY(d).c_str());
        Descriptors(seq->second);
      } else {
        Number(d, true);
      }
    }
  }

 private:
  void Operator(int d) {
    const int x = d / 1000 % 100, y = d % 1000;
    if (x == 1) {
      widthChange_ = y == 0 ? 0 : y - 128;
    } else if (x == 5) {
      out_ += Fmt("  %s  characters (%d)       = %s\n", FXY(d).c_str(), y,
                  ShowChars(r_.Chars(y)).c_str());
    } else {
      throw std::runtime_error("unknown operator " + FXY(d));
    }
  }

  // Reads one element; prints it on its own line when `print`.  Answers the
  // raw coded value.
  uint64_t Number(int d, bool print, std::string* text = nullptr) {
    auto e = Elements().find(d);
    if (e == Elements().end()) throw std::runtime_error("unknown element " + FXY(d));
    const TElement& el = e->second;
    std::string shown;
    uint64_t raw = 0;
    if (el.chars) {
      shown = ShowChars(r_.Chars(el.width / 8));
    } else {
      const int width = el.width + widthChange_;
      raw = r_.Bits(width);
      shown = Value(el, raw, width);
    }
    if (print)
      out_ += Fmt("  %s  %-26s = %s %s\n", FXY(d).c_str(), el.name, shown.c_str(),
                  shown == "missing" ? "" : el.unit);
    if (text) *text = shown;
    return raw;
  }

  static std::string Value(const TElement& el, uint64_t raw, int width) {
    if (width > 1 && raw == (1ull << width) - 1) return "missing";
    if (std::string(el.unit) == "flags") return Fmt("0x%llX", static_cast<unsigned long long>(raw));
    const double v = (static_cast<double>(raw) + el.reference) * std::pow(10.0, -el.scale);
    return Fmt("%.*f", el.scale > 0 ? el.scale : 0, v);
  }

  // One replicated group (a level or a wind-shear record) on one line.
  void Group(int group, int k) {
    auto seq = Sequences().find(group);
    if (seq == Sequences().end()) throw std::runtime_error("unknown sequence " + FXY(group));
    if (k == 0) {
      out_ += Fmt("  -- %s, one line each:", FXY(group).c_str());
      for (int d : seq->second) out_ += Fmt(" %s", Elements().at(d).name);
      out_ += "\n";
    }
    std::string line = Fmt("  %5d", k + 1);
    for (int d : seq->second) {
      std::string text;
      Number(d, false, &text);
      line += Fmt(" %12s", text.c_str());
    }
    out_ += line + "\n";
  }

  TReader& r_;
  std::string& out_;
  int widthChange_ = 0;
};

uint32_t Octets(const std::string& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(b.at(at + i));
  return v;
}

std::string Printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) out += c >= 32 ? std::string(1, static_cast<char>(c)) : Fmt("\\x%02X", c);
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
    const size_t total = Octets(bytes, start + 4, 3);
    out += Fmt("section 0: \"BUFR\", total length %zu, edition %u\n", total,
               Octets(bytes, start + 7, 1));
    if (start + total > bytes.size())
      out += Fmt("  the file holds only %zu octets from \"BUFR\" on\n", bytes.size() - start);
    size_t at = start + 8;
    const size_t s1 = Octets(bytes, at, 3);
    out += Fmt("section 1: length %zu, master table %u, centre %u, sub-centre %u, update %u,\n"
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
    for (size_t i = at + 7; i + 1 < at + s3; i += 2) {
      const uint32_t d = Octets(bytes, i, 2);
      descriptors.push_back(static_cast<int>((d >> 14) * 100000 + ((d >> 8) & 63) * 1000 + (d & 255)));
    }
    out += Fmt("section 3: length %zu, subsets %u, flags 0x%02X, %zu descriptors:\n ", s3,
               Octets(bytes, at + 4, 2), Octets(bytes, at + 6, 1), descriptors.size());
    for (int d : descriptors) out += " " + FXY(d);
    out += "\n";
    at += s3;
    const size_t s4 = Octets(bytes, at, 3);
    out += Fmt("section 4: length %zu\n", s4);
    TReader reader(bytes, at + 4, std::min(at + s4, bytes.size()));
    try {
      TDataLister(reader, out).Descriptors(descriptors);
      const size_t used = reader.Pos() - (at + 4) * 8;
      out += Fmt("  %zu data bits, %zu padding bits\n", used, (s4 - 4) * 8 - used);
    } catch (const std::exception& e) {
      out += Fmt("  stopped: %s\n", e.what());
    }
    at += s4;
    out += Fmt("section 5: \"%s\"%s\n", Printable(bytes.substr(at, 4)).c_str(),
               bytes.compare(at, 4, "7777") == 0 ? "" : " (expected \"7777\")");
    at += 4;
    if (at - start != total) out += Fmt("  the sections add up to %zu octets, not %zu\n", at - start, total);
    if (at < bytes.size()) out += "after the message: \"" + Printable(bytes.substr(at)) + "\"\n";
  } catch (const std::out_of_range&) {
    out += "the file ends inside the message\n";
  }
  return out;
}
