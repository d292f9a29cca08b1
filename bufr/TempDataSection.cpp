#include "bufr/TempDataSection.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

#include "base/CodePage.h"
#include "base/Error.h"
#include "bufr/BitWriter.h"
#include "bufr/TempLayout.h"
#include "model/WigosId.h"
#include "qc/ImpossibleValues.h"

namespace {

constexpr uint32_t AllOnes(int width) { return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1; }

// Rounding of every coded value: to the nearest integer, ties to the even
// neighbour.  Adding and taking away 1.5 * 2^52 leaves only whole numbers
// (the addition rounds under the default mode, ties to even), which is what
// std::nearbyint does, without its library call on every field.
double RoundEven(double v) {
  constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
  constexpr double kWhole = 2251799813685248.0;  // 2^51: beyond it every double is whole
  if (std::fabs(v) < kWhole) return (v + kShift) - kShift;
  return v;
}

constexpr double kPowersOfTen[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// value × 10^scale; a negative scale divides, so that 10^-scale stays exact.
double Scaled(double value, int scale) {
  return scale >= 0 ? value * kPowersOfTen[scale] : value / kPowersOfTen[-scale];
}

// "F XX YYY", as the element is named in the operator's message.
std::string DescriptorName(uint16_t d) {
  const int f = d >> 14, x = (d >> 8) & 63, y = d & 255;
  return std::to_string(f) + ' ' + (x < 10 ? "0" : "") + std::to_string(x) + ' ' +
         (y < 100 ? "0" : "") + (y < 10 ? "0" : "") + std::to_string(y);
}

std::string FormatNumber(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("?");
}

// Walks the layout for one message and writes its elements; remembers which
// level or wind-shear record it is at so that a range error can say where
// the bad value is.
class TTempWriter {
 public:
  TTempWriter(const TUAMessage& msg, const tPreparedTemp& prepared, TBitWriter& w)
      : c_{msg, prepared}, w_(w) {}

  void Write() {
    for (const tTempBlock& block : TempLayout(c_.Msg))
      if (block.Included(c_.Msg)) Elements(block.Elements);
  }

 private:
  void Elements(std::span<const tTempElement> elements) {
    for (const tTempElement& e : elements) Element(e);
  }

  // A replicated group, unrolled: every element of it is known when this is
  // compiled, so each one becomes a direct, inlined write.
  template <const auto& Group, size_t... I>
  void Unrolled(std::index_sequence<I...>) {
    (Element(Group[I]), ...);
  }
  template <const auto& Group>
  void Unrolled() {
    Unrolled<Group>(std::make_index_sequence<std::size(Group)>());
  }

  [[gnu::always_inline]] void Element(const tTempElement& e) {
    switch (e.Kind) {
      case TTempValue::Code: return Code(e.Width, e.CodeOf(c_));
      case TTempValue::Number: return Number(e, e.NumberOf(c_));
      case TTempValue::Text: return Text(e.Width / 8, e.TextOf(c_));
      case TTempValue::Missing: return Missing(e.Width);
      case TTempValue::Levels: return Levels(e);
      case TTempValue::Shears: return Shears(e);
    }
  }

  void Levels(const tTempElement& e) {
    Code(e.Width, c_.Prepared.EncodedLevelCount);
    for (int i = 0; i < c_.Msg.Profile.LevelCount; ++i) {
      if (!LevelEncodable(c_.Msg.Profile.Levels[static_cast<size_t>(i)])) continue;
      c_.Level = i;
      Group(e);
    }
    c_.Level = -1;
  }

  void Shears(const tTempElement& e) {
    Code(e.Width, c_.Prepared.EncodedShearCount);
    for (int i = 0; i < c_.Msg.Profile.ShearCount; ++i) {
      if (!ShearEncodable(c_.Msg.Profile.Shears[static_cast<size_t>(i)])) continue;
      c_.Shear = i;
      Group(e);
    }
    c_.Shear = -1;
  }

  // One repetition of the group a replication names; the layout's groups
  // are unrolled.
  void Group(const tTempElement& e) {
    using namespace temp_layout;
    if (e.Group == kLevelGroup) Unrolled<kLevelGroup>();
    else if (e.Group == kPreciseLevelGroup) Unrolled<kPreciseLevelGroup>();
    else if (e.Group == kShearGroup) Unrolled<kShearGroup>();
    else Elements(GroupOf(e));
  }

  [[noreturn]] void RangeError(uint16_t element, double coded) const {
    std::string text =
        txt("Значение вне допустимого диапазона BUFR: элемент ") + DescriptorName(element);
    if (c_.Level >= 0) text += txt(", уровень ") + std::to_string(c_.Level + 1);
    if (c_.Shear >= 0) text += txt(", сдвиг ветра ") + std::to_string(c_.Shear + 1);
    text += txt(", кодируемое значение ") + FormatNumber(coded);
    throw EAeroError(text);
  }

  [[gnu::always_inline]] void Missing(int width) { w_.Put(width, AllOnes(width)); }

  // A code figure that does not fit the width is written as missing.
  [[gnu::always_inline]] void Code(int width, uint32_t value) {
    w_.Put(width, value > AllOnes(width) ? AllOnes(width) : value);
  }

  // A quantity.  The coded integer must fit the path the width is written
  // through (0..255 up to 8 bits, 0..65535 up to 16, a 32-bit integer
  // beyond), or the encoding is refused; a value that fits there but not the
  // width itself is written as missing, never spilling into the next field.
  [[gnu::always_inline]] void Number(const tTempElement& e, double value) {
    if (IsMissing(value)) return Missing(e.Width);
    const double coded = RoundEven(Scaled(value, e.Scale) + e.UnitOffset) - e.Reference;
    double lo = 0, hi = 65535;
    if (e.Width <= 8) {
      hi = 255;
    } else if (e.Width > 16) {
      lo = -2147483648.0;
      hi = 2147483647.0;
    }
    if (!(coded >= lo && coded <= hi)) RangeError(e.Descriptor, coded);
    if (coded < 0 || coded > AllOnes(e.Width)) return Missing(e.Width);
    w_.Put(e.Width, static_cast<uint32_t>(coded));
  }

  // Characters, cut or filled with blanks to n; an empty text is missing
  // (all bytes 0xFF).
  void Text(size_t n, std::string_view text) {
    if (text.empty()) {
      for (size_t i = 0; i < n; ++i) w_.Put(8, 0xFF);
      return;
    }
    for (size_t i = 0; i < n; ++i) w_.Put(8, i < text.size() ? static_cast<uint8_t>(text[i]) : ' ');
  }

  tTempContext c_;
  TBitWriter& w_;
};

// One quantity's run of rejected values: the last good level before the run
// gets the "beginning of missing" bit, the first good level after it the "end".
struct TGapTracker {
  bool open = false;
  int lastGood = -1;
  void Step(std::vector<uint32_t>& sig, int i, bool rejected, uint32_t beginBit, uint32_t endBit) {
    if (rejected) {
      if (!open) {
        open = true;
        if (lastGood >= 0) {
          sig[static_cast<size_t>(lastGood)] |= beginBit;
          lastGood = -1;
        }
      }
    } else {
      if (open) {
        sig[static_cast<size_t>(i)] |= endBit;
        open = false;
      }
      lastGood = i;
    }
  }
};

}  // namespace

bool PressureCodable(double hPa) {
  if (IsMissing(hPa)) return false;
  const double coded = RoundEven(hPa * 10);
  // A pressure that is not above 0 is no level of the atmosphere; 16383 (all
  // ones) would read as missing.
  return coded > 0 && coded < 16383;
}

bool LevelEncodable(const tAscentLevel& level) {
  return TUAMessage::LevelUsable(level) && PressureCodable(level.Pressure);
}

bool ShearEncodable(const tWindShearLevel& record) {
  return TUAMessage::ShearUsable(record) && PressureCodable(record.Pressure);
}

tPreparedTemp PrepareLevels(const TUAMessage& msg) {
  if (msg.Profile.LevelCount > kMaxLevels || msg.Profile.ShearCount > kMaxShears)
    throw EAeroError("BUFR: " + std::to_string(msg.Profile.LevelCount) + " levels and " +
                     std::to_string(msg.Profile.ShearCount) +
                     " wind-shear records exceed the model");
  const char* const product = msg.Product.PartI ? "BUFR I" : "BUFRII";
  if (!msg.Station.StationNumbersError.empty())
    throw EProductRefused(msg.Station.StationNumbersError, product);
  // A physically impossible value the operator has not flagged out stops the
  // product: the self-check compares the message with the same wrong data and
  // could not see it.
  if (const std::string impossible = ImpossibleValuesStop(msg); !impossible.empty())
    throw EProductRefused(impossible, product);
  tPreparedTemp p;
  p.Launch = DecodeDateTime(msg.Ascent.LaunchTime);
  if (msg.Bufr.TempTemplate == ttTemp309057) {
    // Only this template carries the identifier; a bad one stops the product
    // with the file, key and value named.
    p.Wigos = StationWigosId(msg);
    if (msg.Codes.MasterTableVersion < kMasterVersionFor309057)
      throw EAeroError(txt("Шаблон BUFR 3 09 057 требует версию основной таблицы не ниже ") +
                       std::to_string(kMasterVersionFor309057) + txt(", указана ") +
                       std::to_string(msg.Codes.MasterTableVersion));
  }
  p.Sig.resize(msg.Profile.LevelCount);
  TGapTracker temp, hum, wind;
  for (int i = 0; i < msg.Profile.LevelCount; ++i) {
    const tAscentLevel& l = msg.Profile.Levels[static_cast<size_t>(i)];
    p.Sig[static_cast<size_t>(i)] = l.Sig & ~static_cast<uint32_t>(sigMissingDataBits);
    // A level without a codable pressure is not written, so it takes no part
    // in the gap bits either (they must sit on levels the message carries).
    if (!PressureCodable(l.Pressure)) {
      if (TUAMessage::LevelUsable(l)) ++p.OmittedLevels;
      continue;
    }
    if (IsPresent(l.Temp))
      temp.Step(p.Sig, i, l.RejFlags & rfTemp, sigBeginMissingTemp, sigEndMissingTemp);
    if (IsPresent(l.DewPoint))
      hum.Step(p.Sig, i, DewPointRejected(l.RejFlags), sigBeginMissingHumidity,
               sigEndMissingHumidity);
    if (BothWindValues(l))
      wind.Step(p.Sig, i, l.RejFlags & rfWind, sigBeginMissingWind, sigEndMissingWind);
    if (TUAMessage::LevelUsable(l)) {
      p.LastLevel = i;
      ++p.EncodedLevelCount;
      if (TUAMessage::WindUsable(l)) p.LastWindLevel = i;
    }
  }
  if (p.LastWindLevel >= 0) {
    if (msg.Product.PartI) {
      if (msg.Profile.Levels[static_cast<size_t>(p.LastLevel)].Pressure > 100)
        p.Sig[static_cast<size_t>(p.LastLevel)] |= sigTopOfWind;
    } else {
      p.Sig[static_cast<size_t>(p.LastWindLevel)] |= sigTopOfWind;
    }
  }
  // Counted by the same rule the records are written by, so the replication
  // count always matches the groups that follow it.
  for (int i = 0; i < msg.Profile.ShearCount; ++i)
    if (ShearEncodable(msg.Profile.Shears[static_cast<size_t>(i)])) ++p.EncodedShearCount;
  return p;
}

std::vector<uint16_t> TempDescriptors(const TUAMessage& msg) {
  std::vector<uint16_t> d;
  d.reserve(32);
  for (const tTempBlock& block : TempLayout(msg))
    if (block.Included(msg)) d.insert(d.end(), block.Descriptors.begin(), block.Descriptors.end());
  return d;
}

size_t TempDataBits(const TUAMessage& msg, const tPreparedTemp& prepared) {
  size_t bits = 0;
  for (const tTempBlock& block : TempLayout(msg)) {
    if (!block.Included(msg)) continue;
    bits += ElementBits(block.Elements);
    for (const tTempElement& e : block.Elements) {
      if (e.Kind == TTempValue::Levels)
        bits += prepared.EncodedLevelCount * ElementBits(GroupOf(e));
      if (e.Kind == TTempValue::Shears)
        bits += prepared.EncodedShearCount * ElementBits(GroupOf(e));
    }
  }
  return bits;
}

void WriteTempData(const TUAMessage& msg, const tPreparedTemp& prepared, TBitWriter& writer) {
  TTempWriter(msg, prepared, writer).Write();
}
