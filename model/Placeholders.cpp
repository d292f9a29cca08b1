#include "model/Placeholders.h"

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "model/UAMessage.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string TwoDigits(int n) { return ZeroPad(n, 2); }

// The date-time elements of a placeholder pattern.  Letters other than these,
// capitals included, are copied as they stand.
std::string FormatPattern(std::string_view pattern, TDateTime t) {
  const TDateFields f = DecodeDateTime(t);
  std::string out;
  bool lastWasHour = false;  // an m right after an hour element means minutes
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    switch (c) {
      case 'y': {
        // yyyy four digits; yy (and a single y) two digits.
        const size_t take = run >= 4 ? 4 : (run >= 2 ? 2 : 1);
        out += take == 4 ? ZeroPad(f.Year, 4) : TwoDigits(f.Year % 100);
        i += take;
        lastWasHour = false;
        continue;
      }
      case 'm':
      case 'd':
      case 'h':
      case 'n':
      case 's': {
        const bool twoWide = run >= 2;
        int value = 0;
        bool hour = false;
        if (c == 'd') {
          value = f.Day;
        } else if (c == 'h') {
          value = f.Hour;
          hour = true;
        } else if (c == 'n') {
          value = f.Minute;
        } else if (c == 's') {
          value = f.Second;
        } else {
          value = lastWasHour ? f.Minute : f.Month;
        }
        out += twoWide ? TwoDigits(value) : std::to_string(value);
        i += twoWide ? 2 : 1;
        lastWasHour = hour;
        continue;
      }
      case '/': out += '.'; break;
      case ':': out += ':'; break;
      default: out += c; break;
    }
    ++i;
  }
  return out;
}

}  // namespace

std::string ExpandDate(std::string_view templ, TDateTime t) {
  std::string text(templ);
  for (;;) {
    const size_t open = text.find('{');
    if (open == std::string::npos) break;
    const size_t close = text.find('}');
    // An empty pair or a "}" before the first "{" cannot be expanded; going on
    // would find the same pair again, so the expansion ends here.
    if (close == std::string::npos || close < open + 2) break;
    const std::string pattern = text.substr(open + 1, close - open - 1);
    // The pattern holds no "}", nor does its result: every round removes one
    // "}" from the text, so the loop ends.
    text.replace(open, close - open + 1, FormatPattern(pattern, t));
  }
  return text;
}

std::string ExpandBBB(std::string_view templ, std::string_view head, std::string_view bbb,
                      std::string_view tail) {
  static const char* const kinds[] = {"<BBB>", "<BBX>", "<BBR>", "<BRX>"};
  std::string text(templ);
  for (int kind = 0; kind < 4; ++kind) {
    const size_t at = text.find(kinds[kind]);
    if (at == std::string::npos) continue;
    text.erase(at, 5);
    if (bbb.empty()) return text;
    const bool delayed = bbb.front() == 'R';
    std::string group;
    switch (kind) {
      case 0: group = bbb; break;
      case 1: group = delayed ? "RTD" : "COR"; break;
      case 2: {
        // The national form: the letter of the group in the Cyrillic alphabet
        // at the same place (A gives А, B gives Б, ...).
        if (bbb.size() < 3 || bbb[2] < 'A' || bbb[2] > 'Z')
          throw EAeroError(txt("Неверный указатель BBB: ") + std::string(bbb));
        group = delayed ? txt("РРА") : txt("ЦЦА");
        group[2] = static_cast<char>(static_cast<unsigned char>(bbb[2]) - 0x41 + 0xC0);
        break;
      }
      default: group = delayed ? txt("РТД") : txt("ЦОР"); break;
    }
    text.insert(at, std::string(head) + group + std::string(tail));
    return text;
  }
  return text;
}

std::string DecodeEscapes(std::string_view text) {
  if (text.size() <= 3) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '#' && i + 3 < text.size() && text[i + 1] == '$' && HexValue(text[i + 2]) >= 0 &&
        HexValue(text[i + 3]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
      i += 4;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string EncodeEscapes(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 32 || u >= 127 || c == '#') {
      out += "#$";
      out += digits[u >> 4];
      out += digits[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string StripBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (static_cast<unsigned char>(c) > 32) out += c;
  return out;
}

void TUAMessage::BuildHeading(const std::string& bbb) {
  Product.Heading = ExpandTemplate(Product.PartI ? Bufr.IUKHead : Bufr.IUSHead, bbb);
}

std::string TUAMessage::ExpandTemplate(const std::string& templ, const std::string& bbb) const {
  return ExpandBBB(ExpandDate(templ, Ascent.NominalTime), Bufr.BUFRBBBHead, bbb, Bufr.BUFRBBBTail);
}
