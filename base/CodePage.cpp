/*
 * Converts between UTF-8 and Windows-1251, skipping ConvertCodeset for pure ASCII text. Checks
 * that text is well-formed UTF-8 containing non-ASCII bytes. Folds letter case over Windows-1251
 * for Latin and Cyrillic, and SameTextCp1251 compares texts through that folding.
 */
#include "base/CodePage.h"

namespace {

// Both code sets keep the ASCII bytes as they are.
bool IsAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string Utf8ToCp1251(std::string_view utf8) {
  return IsAscii(utf8) ? std::string(utf8) : ConvertCodeset(utf8, "CP1251", "UTF-8");
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  return IsAscii(cp1251) ? std::string(cp1251) : ConvertCodeset(cp1251, "UTF-8", "CP1251");
}

bool IsUtf8WithNonAscii(std::string_view text) {
  bool nonAscii = false;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    nonAscii = true;
    size_t len;
    // Only the second byte of a sequence gets a narrowed range; the bytes after it are plain
    // continuation bytes 0x80..0xBF.
    unsigned lo = 0x80, hi = 0xBF;  // range of the second byte
    // Lead bytes 0xC0 and 0xC1 fall to the else branch, since they could only start overlong
    // two-byte forms.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;  // overlong
      if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;  // overlong
      if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
      return false;
    }
    // The test n - i < len catches a sequence cut off by the end of the text. For example, E0 A0
    // 80 passes (lo is 0xA0), while E0 9F 80 fails as overlong.
    if (n - i < len || p[i + 1] < lo || p[i + 1] > hi) return false;
    for (size_t k = 2; k < len; ++k)
      if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
    i += len;
  }
  // Pure ASCII gives false even though it is valid UTF-8.
  return nonAscii;
}

std::string txt(std::string_view utf8Literal) { return Utf8ToCp1251(utf8Literal); }

char Cp1251Upper(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // In Windows-1251 the small Cyrillic letters 0xE0..0xFF lie exactly 32 above the capitals at
  // 0xC0..0xDF.
  if (u >= 0xE0) return static_cast<char>(u - 32);  // а..я
  if (u == 0xB8) return static_cast<char>(0xA8);    // ё
  return c;
}

char Cp1251Lower(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  if (u >= 0xC0 && u <= 0xDF) return static_cast<char>(u + 32);
  if (u == 0xA8) return static_cast<char>(0xB8);
  return c;
}

std::string Cp1251UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = Cp1251Upper(c);
  return r;
}

std::string Cp1251LowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = Cp1251Lower(c);
  return r;
}

bool SameTextCp1251(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Cp1251Upper(a[i]) != Cp1251Upper(b[i])) return false;
  return true;
}
