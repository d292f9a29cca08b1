#pragma once
// Reading section 4 of a message along its section 3 descriptors, by the
// tables of BUFRTables.h: the one walk behind the program's own decoder and
// bufrdump's listing.  It knows the elements, sequences and operators our
// TEMP messages use (2 01, 2 05, 2 07, delayed replication of one
// descriptor) and refuses anything else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Error.h"
#include "bufr/BUFRDecoder.h"
#include "bufr/BUFRTables.h"
#include "bufr/Descriptor.h"
#include "bufr/PowerOfTen.h"

// One value as the walk read it: the decoded value, the table B entry of an
// element (nullptr for the characters of 2 05 YYY) and the decimal scale in
// force for it (the table's, raised by 2 07 YYY).
struct tBUFRDataItem {
  tDecodedValue Value;
  const tBUFRElementInfo* Element = nullptr;
  int Scale = 0;
};

// The walk tells its visitor what it meets, in message order, through four
// members:
//   void Item(const tBUFRDataItem& item);           every value
//   void SequenceBegins(int code);                   a sequence is expanded
//                                                    (a replicated one each time)
//   void RepetitionBegins(int group, int index);     replication number index
//   void RepetitionEnds(int group, int index);       (from 0) of group
// It is a template, so that the visitor's calls are inlined: the self-check
// decodes every value of every BUFR product through it.
//
// Walks `data` (section 4 after its four header octets) along `descriptors`
// (as FXXYYY) and answers the bits read.  Raises EAeroError when the data end
// before the descriptors do, or at a descriptor the walk does not know; the
// visitor has then seen everything before it.
template <class TVisitor>
size_t WalkBUFRData(std::string_view data, const std::vector<int>& descriptors, TVisitor& visitor);

// ---- the walk itself -----------------------------------------------------------

template <class TVisitor>
class TBUFRDataWalk {
 public:
  TBUFRDataWalk(std::string_view data, TVisitor& visitor)
      : d_(data), end_(data.size() * 8), visitor_(visitor) {}

  void Descriptors(const std::vector<int>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      const int d = list[i];
      switch (d / 100000) {
        case 0: Element(d); break;
        case 1: {
          // Delayed replication of the one descriptor after the count.
          if (d % 1000 != 0 || (d / 1000) % 100 != 1 || i + 2 >= list.size())
            throw EAeroError("BUFR: unsupported replication " + DescriptorText(d));
          const double count = Element(list[i + 1]);
          const int group = list[i + 2];
          const std::vector<int> one{group};
          for (int k = 0; k < static_cast<int>(count); ++k) {
            visitor_.RepetitionBegins(group, k);
            Descriptors(one);
            visitor_.RepetitionEnds(group, k);
          }
          i += 2;
          break;
        }
        case 2: Operator(d); break;
        default: {
          const auto seq = BUFRSequences().find(d);
          if (seq == BUFRSequences().end())
            throw EAeroError("BUFR: unknown sequence " + DescriptorText(d));
          visitor_.SequenceBegins(d);
          Descriptors(seq->second);
        }
      }
    }
  }

  size_t BitsRead() const { return pos_; }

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
      tBUFRDataItem item;
      item.Value.Code = d;
      item.Value.Text = Chars(y, item.Value.Missing);
      visitor_.Item(item);
    } else {
      throw EAeroError("BUFR: unknown operator " + DescriptorText(d));
    }
  }

  // Reads one element and hands it on; answers its value (0 when missing).
  double Element(int d) {
    const auto e = BUFRElements().find(d);
    if (e == BUFRElements().end()) throw EAeroError("BUFR: unknown element " + DescriptorText(d));
    const tBUFRElementInfo& el = e->second;
    tBUFRDataItem item;
    item.Element = &el;
    tDecodedValue& v = item.Value;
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
      if (width > 32)
        throw EAeroError("BUFR: element " + DescriptorText(d) + " wider than 32 bits");
      const double reference = el.Reference * PowerOfTen(increase);
      item.Scale = el.Scale + increase;
      const uint32_t raw = Bits(width);
      // Replication counts are never missing; a one-bit field has no
      // missing value.
      v.Missing =
          width > 1 && d / 1000 != 31 && raw == (width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1);
      if (!v.Missing) v.Value = (static_cast<double>(raw) + reference) * PowerOfTen(-item.Scale);
    }
    visitor_.Item(item);
    return v.Missing ? 0 : v.Value;
  }

  std::string_view d_;
  size_t pos_ = 0, end_;
  TVisitor& visitor_;
  int widthChange_ = 0;
  int scaleIncrease_ = 0;  // 2 07 YYY in force
};

template <class TVisitor>
size_t WalkBUFRData(std::string_view data, const std::vector<int>& descriptors, TVisitor& visitor) {
  TBUFRDataWalk<TVisitor> walk(data, visitor);
  walk.Descriptors(descriptors);
  return walk.BitsRead();
}
