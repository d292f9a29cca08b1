#include "model/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

std::string Convert(std::string_view in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.reserve(in.size() * 2 + 4);
  std::vector<char> buf(in.size() * 4 + 16);
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  while (inLeft > 0) {
    char* outPtr = buf.data();
    size_t outLeft = buf.size();
    size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buf.data(), outPtr);
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // An invalid or unmappable sequence: one '?' for it, skip one byte
      // (and the rest of a multi-byte UTF-8 character).
      out.push_back('?');
      ++inPtr;
      --inLeft;
      while (inLeft > 0 && (static_cast<unsigned char>(*inPtr) & 0xC0) == 0x80 &&
             std::string_view(from) == "UTF-8") {
        ++inPtr;
        --inLeft;
      }
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string ConvertCodeset(std::string_view text, const char* toCodeset,
                           const char* fromCodeset) {
  return Convert(text, toCodeset, fromCodeset);
}

std::string Utf8ToCp1251(std::string_view utf8) { return Convert(utf8, "CP1251", "UTF-8"); }

std::string Cp1251ToUtf8(std::string_view cp1251) { return Convert(cp1251, "UTF-8", "CP1251"); }

std::string txt(std::string_view utf8Literal) { return Utf8ToCp1251(utf8Literal); }

char Cp1251Upper(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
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
