#ifndef _WIN32
#include <iconv.h>

#include <cerrno>
#include <vector>

#include "base/CodePage.h"

// Linux: iconv (glibc) knows every character set by name.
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
  // A stateful target (UTF-7) closes its last run here.
  char* outPtr = buf.data();
  size_t outLeft = buf.size();
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  out.append(buf.data(), outPtr);
  iconv_close(cd);
  return out;
}

}  // namespace

std::string ConvertCodeset(std::string_view text, const char* toCodeset, const char* fromCodeset) {
  return Convert(text, toCodeset, fromCodeset);
}

#endif
