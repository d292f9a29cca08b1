/*
 * Verifies a finished BUFR file against the ascent it was made from and answers the first
 * difference as text for the operator. TCheck::Run strips the WMO envelope, checks the section
 * lengths by hand and decodes the message with the chosen TBUFRDecoder. It then compares the
 * section 1 and 3 fields with what the encoder writes, and every decoded value, in order, with the
 * list TExpectedValues builds by walking TempLayout. Each step stores its fault in fault_ and
 * stops the run, so an empty answer means the file passed.
 */
#include "bufr/BUFRSelfCheck.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <vector>

#include "base/CodePage.h"
#include "base/DateTime.h"
#include "base/Error.h"
#include "bufr/BUFRDecoder.h"
#include "bufr/BUFRTables.h"
#include "bufr/Descriptor.h"
#include "bufr/PowerOfTen.h"
#include "bufr/TempDataSection.h"
#include "bufr/TempLayout.h"

namespace {

// Section 1 starts right after these 8 octets.
constexpr size_t kSection0Length = 8;
// Character insertions come as descriptors 205000 to 205999.
constexpr int kCharactersOperator = 5;  // 2 05 YYY

// Ten significant digits, so 101325 prints as 101325 and 0.1 as 0.1.
std::string NumberText(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// Trailing blanks and NULs are dropped, so a text padded to its field width compares equal to the
// unpadded text.
std::string TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return std::string(s);
}

// Reads n octets big-endian starting at at; callers must keep at + n within b.
uint32_t Octets(std::string_view b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

// The all-ones, missing value of a field: width 8 gives 255. Width must stay below 64.
constexpr uint64_t AllOnes(int width) { return (uint64_t{1} << width) - 1; }

// Scale from the element's table B entry; a layout element without one raises rather than being
// compared at a guessed precision.
int TableScale(uint16_t descriptor) {
  const auto e = BUFRElements().find(DescriptorCode(descriptor));
  if (e == BUFRElements().end())
    throw EAeroError("BUFR check: no table B entry for " +
                     DescriptorText(DescriptorCode(descriptor)));
  return e->second.Scale;
}

// One value the message must carry, worked out from the layout.
struct tExpected {
  // Layout element the value comes from; its Kind chooses how Same compares.
  const tTempElement* Element;
  bool Missing = false;
  double Value = 0;  // in the units of WMO table B
  int Scale = 0;     // table B scale: the precision the value is compared at
  std::string Text;
  // Copied from the walk's context when the value is listed, so a fault can name the level or
  // shear.
  int Level = -1, Shear = -1;  // where in the ascent (0-based), or -1
};

// Walks the layout as the writer does and lists what each element must read.
class TExpectedValues {
 public:
  TExpectedValues(const TUAMessage& msg, const tPreparedTemp& prepared) : c_{msg, prepared} {}

  // Only included blocks are listed, in layout order. out_ is moved out, so one TExpectedValues
  // gives its list only once.
  std::vector<tExpected> Walk() {
    for (const tTempBlock& block : TempLayout(c_.Msg))
      if (block.Included(c_.Msg)) Elements(block.Elements);
    return std::move(out_);
  }

 private:
  void Elements(std::span<const tTempElement> elements) {
    for (const tTempElement& e : elements) Element(e);
  }

  void Element(const tTempElement& e) {
    tExpected x{&e};
    x.Level = c_.Level;
    x.Shear = c_.Shear;
    switch (e.Kind) {
      case TTempValue::Code: {
        const uint32_t v = e.CodeOf(c_);
        // A code at or above all ones is expected missing: 255 or more for 8 bits.
        x.Missing = v >= AllOnes(e.Width);
        x.Value = v;
        break;
      }
      case TTempValue::Number: {
        const double v = e.NumberOf(c_);
        if (IsMissing(v)) {
          x.Missing = true;
          break;
        }
        // Example: scale 1 and no offset turn v = 12.34 into scaled 123.4, coded 123 minus the
        // reference. With reference 0 and 8 bits that is inside 0 to 254, so it is present.
        const double scaled = v * PowerOfTen(e.Scale) + e.UnitOffset;
        const double coded = std::nearbyint(scaled) - e.Reference;
        // What does not fit the field is written missing.
        x.Missing = coded < 0 || coded >= static_cast<double>(AllOnes(e.Width));
        // The layout scales from the model's unit (hPa, degC); table B says
        // what one step of the field is in the message's unit (Pa, K).
        x.Scale = TableScale(e.Descriptor) + e.ExtraScale;
        // The unrounded scaled value is kept; the half-digit tolerance in Same covers the rounding
        // to a whole step.
        x.Value = scaled * PowerOfTen(-x.Scale);
        break;
      }
      case TTempValue::Text: {
        const std::string_view t = e.TextOf(c_);
        // Empty text is expected missing, and longer text is cut to Width/8 characters.
        x.Missing = t.empty();
        x.Text = std::string(t.substr(0, e.Width / 8u));
        break;
      }
      case TTempValue::Missing: x.Missing = true; break;
      // The replication count comes first, then the group's elements once for each encodable
      // level. Level returns to -1 so that later elements name no level.
      case TTempValue::Levels:
        x.Value = c_.Prepared.EncodedLevelCount;
        out_.push_back(x);
        for (int i = 0; i < c_.Msg.Profile.LevelCount; ++i) {
          if (!LevelEncodable(c_.Msg.Profile.Levels[static_cast<size_t>(i)])) continue;
          c_.Level = i;
          Elements(GroupOf(e));
        }
        c_.Level = -1;
        return;
      // The same for wind shears, which use Shear.
      case TTempValue::Shears:
        x.Value = c_.Prepared.EncodedShearCount;
        out_.push_back(x);
        for (int i = 0; i < c_.Msg.Profile.ShearCount; ++i) {
          if (!ShearEncodable(c_.Msg.Profile.Shears[static_cast<size_t>(i)])) continue;
          c_.Shear = i;
          Elements(GroupOf(e));
        }
        c_.Shear = -1;
        return;
    }
    out_.push_back(std::move(x));
  }

  tTempContext c_;
  std::vector<tExpected> out_;
};

class TCheck {
 public:
  TCheck(const TUAMessage& msg, const tPreparedTemp& prepared, const TBUFRDecoder& decoder)
      : msg_(msg), prepared_(prepared), decoder_(decoder) {}

  // Sections runs before anything else reads lengths, because EncodedLengths reads octets at
  // offsets only Sections has bounded.
  std::string Run(std::string_view file) {
    std::string_view message;
    if (!Envelope(file, message)) return fault_;
    if (!Sections(message)) return fault_;
    tDecodedBUFR d;
    try {
      // A decoder error becomes the fault text instead of escaping the check.
      d = decoder_.Decode(message);
    } catch (const std::exception& e) {
      return Fault(txt("сообщение не декодируется: ") + e.what());
    }
    // Short-circuit order: the first failing step leaves its text in fault_.
    if (!Header(d) || !Values(d) || !EncodedLengths(message)) return fault_;
    return {};
  }

 private:
  // Every fault names the decoder used and is kept in fault_, where Run returns it.
  std::string Fault(const std::string& what) {
    fault_ = txt("Проверка BUFR (") + decoder_.Name() + "): " + what;
    return fault_;
  }
  // Always answers false, so a step can return Differs(...) directly.
  bool Differs(const std::string& what, double got, double want) {
    Fault(what + txt(": в сообщении ") + NumberText(got) + txt(", должно быть ") +
          NumberText(want));
    return false;
  }

  // The WMO envelope: SOH, sequence number, heading before the message,
  // ETX after it, each line ended by CR CR LF.
  bool Envelope(std::string_view file, std::string_view& message) {
    if (!msg_.Bufr.WMOMssgFmt) {
      message = file;
      return true;
    }
    // Must match, octet for octet, the envelope BUFRFileBytes writes.
    const std::string head =
        "\x01\r\r\n" + msg_.Product.SequenceNumber + "\r\r\n" + msg_.Product.Heading + "\r\r\n";
    constexpr std::string_view tail = "\r\r\n\x03";
    if (file.size() < head.size() + tail.size() || file.substr(0, head.size()) != head) {
      Fault(txt("конверт ВМО: нет начала с заголовком ") + msg_.Product.Heading);
      return false;
    }
    if (file.substr(file.size() - tail.size()) != tail) {
      Fault(txt("конверт ВМО: нет окончания ETX"));
      return false;
    }
    message = file.substr(head.size(), file.size() - head.size() - tail.size());
    return true;
  }

  // The sections' lengths add up to the length in section 0 and to the
  // message, which ends in "7777".
  bool Sections(std::string_view m) {
    // At least 12 octets are needed: the 8 of section 0 and the closing 7777.
    if (m.size() < kSection0Length + 4 || m.substr(0, 4) != "BUFR" ||
        m.substr(m.size() - 4) != "7777") {
      Fault(txt("сообщение не начинается с BUFR или не кончается 7777"));
      return false;
    }
    if (Octets(m, 4, 3) != m.size())
      return Differs(txt("длина сообщения (раздел 0)"), Octets(m, 4, 3), m.size());
    // Example: lengths 23, 27 and 130 from octet 8 end at 188, and 188 + 4 must equal the size
    // 192. Before each read, the three length octets must lie inside the message.
    size_t at = kSection0Length;
    for (int section = 0; section < 3; ++section) {  // sections 1, 3 and 4
      if (at + 3 > m.size())
        return Differs(txt("длины разделов 1, 3 и 4 вместе с 0 и 5"), at + 3, m.size());
      at += Octets(m, at, 3);
    }
    if (at + 4 != m.size())
      return Differs(txt("длины разделов 1, 3 и 4 вместе с 0 и 5"), at + 4, m.size());
    return true;
  }

  // Sections 3 and 4 as long as the encoder's descriptors and data make
  // them (after the values, so that a dropped level is named as such).
  bool EncodedLengths(std::string_view m) {
    const size_t want3 = 7 + 2 * TempDescriptors(msg_).size();
    const size_t want4 = 4 + (TempDataBits(msg_, prepared_) + 7) / 8;
    // Section 3 starts after section 1, whose length sits at octet 8.
    const size_t at3 = kSection0Length + Octets(m, kSection0Length, 3);
    const size_t s3 = Octets(m, at3, 3);
    if (s3 != want3) return Differs(txt("длина раздела 3"), s3, want3);
    const size_t s4 = Octets(m, at3 + s3, 3);
    if (s4 != want4) return Differs(txt("длина раздела 4"), s4, want4);
    return true;
  }

  bool Header(const tDecodedBUFR& d) {
    const TDateFields t = DecodeDateTime(msg_.Ascent.NominalTime);
    struct tField {
      const char* name;
      int got, want;
    };
    // The wanted values are the constants and settings WriteSection1 writes.
    const tField fields[] = {
        {"редакция", d.Edition, 4},
        {"раздел 1, таблица", d.MasterTable, 0},
        {"раздел 1, центр", d.Centre, msg_.Bufr.Centre},
        {"раздел 1, подцентр", d.SubCentre, msg_.Bufr.SubCentre},
        {"раздел 1, номер исправления", d.UpdateSequence, msg_.Product.UpdateSequence},
        {"раздел 1, категория", d.Category, 2},
        {"раздел 1, подкатегория", d.SubCategory, 4},
        {"раздел 1, местная подкатегория", d.LocalSubCategory, 255},
        {"раздел 1, версия основной таблицы", d.MasterVersion, msg_.Codes.MasterTableVersion},
        {"раздел 1, версия местной таблицы", d.LocalVersion, msg_.Codes.LocalTableVersion},
        {"раздел 1, год", d.Year, t.Year},
        {"раздел 1, месяц", d.Month, t.Month},
        {"раздел 1, день", d.Day, t.Day},
        {"раздел 1, час", d.Hour, t.Hour},
        {"раздел 1, минута", d.Minute, t.Minute},
        {"раздел 1, секунда", d.Second, t.Second},
        {"число подмножеств", d.Subsets, 1},
    };
    for (const tField& f : fields)
      if (f.got != f.want) return Differs(txt(f.name), f.got, f.want);
    const std::vector<uint16_t> want = TempDescriptors(msg_);
    // Runs to the longer list and uses 0 for the absent side, so an extra or missing descriptor is
    // reported at its 1-based position.
    for (size_t i = 0; i < want.size() || i < d.Descriptors.size(); ++i) {
      const int w = i < want.size() ? DescriptorCode(want[i]) : 0;
      const int g = i < d.Descriptors.size() ? d.Descriptors[i] : 0;
      if (g != w) {
        Fault(txt("раздел 3, дескриптор ") + std::to_string(i + 1) + txt(": в сообщении ") +
              DescriptorText(g) + txt(", должно быть ") + DescriptorText(w));
        return false;
      }
    }
    return true;
  }

  std::string Where(const tExpected& e) const {
    std::string s = txt("элемент ") + DescriptorText(DescriptorCode(e.Element->Descriptor));
    if (e.Level >= 0) s += txt(", уровень ") + std::to_string(e.Level + 1);
    if (e.Shear >= 0) s += txt(", сдвиг ветра ") + std::to_string(e.Shear + 1);
    return s;
  }

  // Compared strictly by position: a dropped or extra value shifts everything after it, and the
  // first mismatch is the one reported.
  bool Values(const tDecodedBUFR& d) {
    const std::vector<tExpected> expected = TExpectedValues(msg_, prepared_).Walk();
    for (size_t i = 0; i < expected.size(); ++i) {
      const tExpected& e = expected[i];
      if (i >= d.Values.size()) {
        Fault(Where(e) + txt(": нет в сообщении"));
        return false;
      }
      if (!Same(e, d.Values[i])) return false;
    }
    // Values beyond the expected list are named after the last expected element.
    if (d.Values.size() > expected.size()) {
      Fault(txt("в сообщении лишние значения после ") + Where(expected.back()));
      return false;
    }
    return true;
  }

  bool Same(const tExpected& e, const tDecodedValue& got) {
    const tTempElement& el = *e.Element;
    const int want = DescriptorCode(el.Descriptor);
    // Character insertions are matched on their 205 part only, since a decoder may report 205000
    // without YYY.
    const bool characters = want / 1000 == 200 + kCharactersOperator;
    if (characters ? got.Code / 1000 != want / 1000 : got.Code != want) {
      Fault(Where(e) + txt(": в сообщении на его месте ") + DescriptorText(got.Code));
      return false;
    }
    // Replication counts must match exactly; a missing count is shown as -1.
    if (el.Kind == TTempValue::Levels || el.Kind == TTempValue::Shears) {
      if (got.Missing || got.Value != e.Value)
        return Differs(
            el.Kind == TTempValue::Levels ? txt("число уровней") : txt("число сдвигов ветра"),
            got.Missing ? -1 : got.Value, e.Value);
      return true;
    }
    if (got.Missing != e.Missing) {
      if (e.Missing)
        Fault(Where(e) + txt(": в сообщении ") + Shown(got) + txt(", должно отсутствовать"));
      else Fault(Where(e) + txt(": в сообщении отсутствует, должно быть ") + Shown(e));
      return false;
    }
    // Both missing, so there is nothing more to compare.
    if (e.Missing) return true;
    if (el.Kind == TTempValue::Text) {
      if (TrimBlanks(got.Text) == TrimBlanks(e.Text)) return true;
      Fault(Where(e) + txt(": в сообщении \"") + got.Text + txt("\", должно быть \"") + e.Text +
            "\"");
      return false;
    }
    // At the precision the element carries: half a unit of its last digit.
    const double half = 0.5 * PowerOfTen(-e.Scale);
    // Example: scale 1 gives half = 0.05, so 12.34 expected and 12.3 decoded pass. The 1e-9 terms
    // absorb floating-point error in the powers of ten and in large values.
    if (std::fabs(got.Value - e.Value) <= half * (1 + 1e-9) + 1e-9 * std::fabs(e.Value))
      return true;
    return Differs(Where(e), got.Value, e.Value);
  }

  // A decoded value is shown as its text when it has any, else as a number.
  static std::string Shown(const tDecodedValue& v) {
    return v.Text.empty() ? NumberText(v.Value) : "\"" + v.Text + "\"";
  }
  static std::string Shown(const tExpected& e) {
    return e.Element->Kind == TTempValue::Text ? "\"" + e.Text + "\"" : NumberText(e.Value);
  }

  const TUAMessage& msg_;
  const tPreparedTemp& prepared_;
  const TBUFRDecoder& decoder_;
  std::string fault_;
};

}  // namespace

std::string CheckBUFRFile(const TUAMessage& msg, const tPreparedTemp& prepared,
                          std::string_view fileBytes, const TBUFRDecoder& decoder) {
  return TCheck(msg, prepared, decoder).Run(fileBytes);
}
