// The program's own BUFR edition 4 decoder: sections 0 to 5 checked for
// their lengths, the data section read by the tables of BUFRTables.h.  It
// knows the elements, sequences and operators our TEMP messages use and
// refuses anything else.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "base/Error.h"
#include "bufr/BUFRDecoder.h"
#include "bufr/BUFRTables.h"
#include "bufr/PowerOfTen.h"

namespace {

uint32_t Octets(std::string_view b, size_t at, int n) {
  if (at + static_cast<size_t>(n) > b.size()) throw EAeroError("BUFR: the message ends early");
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

std::string FXY(int code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d %02d %03d", code / 100000, code / 1000 % 100, code % 1000);
  return buf;
}

class TDataReader {
 public:
  TDataReader(std::string_view data, std::vector<tDecodedValue>& out)
      : d_(data), end_(data.size() * 8), out_(out) {}

  void Descriptors(const std::vector<int>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      const int d = list[i];
      switch (d / 100000) {
        case 0: Element(d); break;
        case 1: {
          // Delayed replication of the one descriptor after the count.
          if (d % 1000 != 0 || (d / 1000) % 100 != 1 || i + 2 >= list.size())
            throw EAeroError("BUFR: unsupported replication " + FXY(d));
          const double count = Element(list[i + 1]);
          const std::vector<int> group{list[i + 2]};
          for (int k = 0; k < static_cast<int>(count); ++k) Descriptors(group);
          i += 2;
          break;
        }
        case 2: Operator(d); break;
        default: {
          const auto seq = BUFRSequences().find(d);
          if (seq == BUFRSequences().end()) throw EAeroError("BUFR: unknown sequence " + FXY(d));
          Descriptors(seq->second);
        }
      }
    }
  }

  size_t BitsLeft() const { return end_ - pos_; }

 private:
  uint32_t Bits(int width) {
    if (pos_ + static_cast<size_t>(width) > end_)
      throw EAeroError("BUFR: the data section ends before its descriptors");
    uint64_t v = 0;
    for (int i = 0; i < width; ++i, ++pos_)
      v = v << 1 | ((static_cast<uint8_t>(d_[pos_ / 8]) >> (7 - pos_ % 8)) & 1u);
    return static_cast<uint32_t>(v);
  }

  std::string Chars(int n, bool& missing) {
    std::string s;
    missing = true;
    for (int i = 0; i < n; ++i) {
      s += static_cast<char>(Bits(8));
      missing = missing && static_cast<uint8_t>(s.back()) == 0xFF;
    }
    return s;
  }

  void Operator(int d) {
    const int x = d / 1000 % 100, y = d % 1000;
    if (x == 1) {
      widthChange_ = y == 0 ? 0 : y - 128;
    } else if (x == 7) {
      scaleIncrease_ = y;
    } else if (x == 5) {
      tDecodedValue v;
      v.Code = d;
      v.Text = Chars(y, v.Missing);
      out_.push_back(std::move(v));
    } else {
      throw EAeroError("BUFR: unknown operator " + FXY(d));
    }
  }

  // Reads one element into the list; answers its value (0 when missing).
  double Element(int d) {
    const auto e = BUFRElements().find(d);
    if (e == BUFRElements().end()) throw EAeroError("BUFR: unknown element " + FXY(d));
    const tBUFRElementInfo& el = e->second;
    tDecodedValue v;
    v.Code = d;
    if (el.Chars) {
      v.Text = Chars(el.Width / 8, v.Missing);
    } else {
      // 2 07 YYY raises the scale of a quantity by YYY, widens it by
      // (10 YYY + 2) / 3 bits and multiplies its reference by 10^YYY; code
      // and flag tables keep their form.
      const bool quantity =
          std::string_view(el.Unit) != "code" && std::string_view(el.Unit) != "flags";
      const int increase = quantity ? scaleIncrease_ : 0;
      const int width = el.Width + widthChange_ + (10 * increase + 2) / 3;
      if (width > 32) throw EAeroError("BUFR: element " + FXY(d) + " wider than 32 bits");
      const double reference = el.Reference * PowerOfTen(increase);
      const int scale = el.Scale + increase;
      const uint32_t raw = Bits(width);
      // Replication counts are never missing; a one-bit field has no
      // missing value.
      v.Missing =
          width > 1 && d / 1000 != 31 && raw == (width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1);
      if (!v.Missing) v.Value = (static_cast<double>(raw) + reference) * PowerOfTen(-scale);
    }
    out_.push_back(v);
    return v.Missing ? 0 : v.Value;
  }

  std::string_view d_;
  size_t pos_ = 0, end_;
  std::vector<tDecodedValue>& out_;
  int widthChange_ = 0;
  int scaleIncrease_ = 0;  // 2 07 YYY in force
};

class TOwnBUFRDecoder final : public TBUFRDecoder {
 public:
  std::string Name() const override { return "aerosend"; }

  tDecodedBUFR Decode(std::string_view b) const override {
    tDecodedBUFR m;
    if (b.size() < 8 || b.substr(0, 4) != "BUFR")
      throw EAeroError("BUFR: no \"BUFR\" at the start");
    const size_t total = Octets(b, 4, 3);
    m.Edition = static_cast<int>(Octets(b, 7, 1));
    if (m.Edition != 4) throw EAeroError("BUFR: edition " + std::to_string(m.Edition));
    if (total != b.size())
      throw EAeroError("BUFR: section 0 gives " + std::to_string(total) +
                       " octets, the message has " + std::to_string(b.size()));
    size_t at = 8;
    const size_t s1 = Octets(b, at, 3);
    if (s1 < 22) throw EAeroError("BUFR: section 1 too short");
    m.MasterTable = static_cast<int>(Octets(b, at + 3, 1));
    m.Centre = static_cast<int>(Octets(b, at + 4, 2));
    m.SubCentre = static_cast<int>(Octets(b, at + 6, 2));
    m.UpdateSequence = static_cast<int>(Octets(b, at + 8, 1));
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
    if (s3 < 7 || (s3 - 7) % 2 != 0 || at + s3 > b.size())
      throw EAeroError("BUFR: section 3 length " + std::to_string(s3));
    m.Subsets = static_cast<int>(Octets(b, at + 4, 2));
    if (m.Subsets != 1) throw EAeroError("BUFR: " + std::to_string(m.Subsets) + " subsets");
    if (Octets(b, at + 6, 1) & 0x40) throw EAeroError("BUFR: compressed data");
    for (size_t i = at + 7; i + 1 < at + s3; i += 2) {
      const uint32_t d = Octets(b, i, 2);
      m.Descriptors.push_back(
          static_cast<int>((d >> 14) * 100000 + ((d >> 8) & 63) * 1000 + (d & 255)));
    }
    at += s3;
    const size_t s4 = Octets(b, at, 3);
    if (s4 < 4 || at + s4 + 4 != b.size())
      throw EAeroError("BUFR: section 4 length " + std::to_string(s4) +
                       " does not end the message before \"7777\"");
    if (b.substr(at + s4, 4) != "7777") throw EAeroError("BUFR: no \"7777\" at the end");
    TDataReader reader(b.substr(at + 4, s4 - 4), m.Values);
    reader.Descriptors(m.Descriptors);
    if (reader.BitsLeft() >= 8)
      throw EAeroError("BUFR: section 4 holds " + std::to_string(reader.BitsLeft()) +
                       " bits after its data");
    return m;
  }
};

}  // namespace

std::unique_ptr<TBUFRDecoder> MakeOwnBUFRDecoder() { return std::make_unique<TOwnBUFRDecoder>(); }
