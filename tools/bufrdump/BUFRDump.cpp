#include "tools/bufrdump/BUFRDump.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bufr/BUFRTables.h"

namespace {

using TElement = tBUFRElementInfo;
const std::map<int, TElement>& Elements() { return BUFRElements(); }
const std::map<int, std::vector<int>>& Sequences() { return BUFRSequences(); }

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
  for (unsigned char c : s)
    out += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c)) : Fmt("\\x%02X", c);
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
    if (el.Chars) {
      shown = ShowChars(r_.Chars(el.Width / 8));
    } else {
      const int width = el.Width + widthChange_;
      raw = r_.Bits(width);
      shown = Value(el, raw, width);
    }
    if (print)
      out_ += Fmt("  %s  %-26s = %s %s\n", FXY(d).c_str(), el.Name, shown.c_str(),
                  shown == "missing" ? "" : el.Unit);
    if (text) *text = shown;
    return raw;
  }

  static std::string Value(const TElement& el, uint64_t raw, int width) {
    if (width > 1 && raw == (1ull << width) - 1) return "missing";
    if (std::string(el.Unit) == "flags") return Fmt("0x%llX", static_cast<unsigned long long>(raw));
    const double v = (static_cast<double>(raw) + el.Reference) * std::pow(10.0, -el.Scale);
    return Fmt("%.*f", el.Scale > 0 ? el.Scale : 0, v);
  }

  // One replicated group (a level or a wind-shear record) on one line.
  void Group(int group, int k) {
    auto seq = Sequences().find(group);
    if (seq == Sequences().end()) throw std::runtime_error("unknown sequence " + FXY(group));
    if (k == 0) {
      out_ += Fmt("  -- %s, one line each:", FXY(group).c_str());
      for (int d : seq->second) out_ += Fmt(" %s", Elements().at(d).Name);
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
    const size_t total = Octets(bytes, start + 4, 3);
    out += Fmt("section 0: \"BUFR\", total length %zu, edition %u\n", total,
               Octets(bytes, start + 7, 1));
    if (start + total > bytes.size())
      out += Fmt("  the file holds only %zu octets from \"BUFR\" on\n", bytes.size() - start);
    size_t at = start + 8;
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
    for (size_t i = at + 7; i + 1 < at + s3; i += 2) {
      const uint32_t d = Octets(bytes, i, 2);
      descriptors.push_back(
          static_cast<int>((d >> 14) * 100000 + ((d >> 8) & 63) * 1000 + (d & 255)));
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
    if (at - start != total)
      out += Fmt("  the sections add up to %zu octets, not %zu\n", at - start, total);
    if (at < bytes.size()) out += "after the message: \"" + Printable(bytes.substr(at)) + "\"\n";
  } catch (const std::out_of_range&) {
    out += "the file ends inside the message\n";
  }
  return out;
}
