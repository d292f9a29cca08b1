/*
 * Converts text between UTF-8 and Windows-1251 and folds case in Windows-1251 text. Pure-ASCII
 * input is copied unchanged, and anything else goes to ConvertCodeset. The case functions map
 * Latin a..z, the Cyrillic block 0xC0..0xFF and the ё/Ё pair one byte at a time, so the length
 * never changes. SameTextCp1251 relies on that to compare names without regard to case.
 */
#include "model/CodePage.h"

namespace {

// Both code sets keep the ASCII bytes as they are.
bool IsAscii(std::string_view text) {
  // A single byte of 0x80 or above sends the whole text through ConvertCodeset; a shorter ASCII
  // test would need to catch every such byte.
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

std::string txt(std::string_view utf8Literal) { return Utf8ToCp1251(utf8Literal); }

char Cp1251Upper(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // Every byte from 0xE0 up is a small Cyrillic letter 32 above its capital, so 0xE5 becomes 0xC5.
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
  // Case mapping keeps one byte per byte, so texts of different lengths can never match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Cp1251Upper(a[i]) != Cp1251Upper(b[i])) return false;
  return true;
}
