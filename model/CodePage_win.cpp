#ifdef _WIN32
#include <windows.h>

#include <string>

#include "model/CodePage.h"

// Windows: the system converts through UTF-16 by code-page number; the
// character-set names the program uses map to those numbers.
namespace {

UINT CodePageNumber(std::string_view name) {
  struct TName {
    const char* name;
    UINT codePage;
  };
  static const TName names[] = {
      {"UTF-8", CP_UTF8}, {"UTF8", CP_UTF8},       {"CP1251", 1251},       {"WINDOWS-1251", 1251},
      {"CP866", 866},     {"IBM866", 866},         {"KOI8-R", 20866},      {"KOI8-U", 21866},
      {"CP1252", 1252},   {"ISO-8859-5", 28595},   {"ISO-8859-1", 28591},  {"ASCII", 20127},
      {"US-ASCII", 20127}};
  for (const TName& n : names)
    if (SameTextCp1251(name, n.name)) return n.codePage;
  return 0;
}

}  // namespace

std::string ConvertCodeset(std::string_view text, const char* toCodeset,
                           const char* fromCodeset) {
  const UINT from = CodePageNumber(fromCodeset), to = CodePageNumber(toCodeset);
  if (from == 0 || to == 0) return std::string(text);
  if (text.empty()) return {};
  // An invalid sequence becomes U+FFFD here, which no single-byte code page
  // has: it comes out as '?' below, as a character the target lacks does.
  const int inLength = static_cast<int>(text.size());
  const int wideLength = MultiByteToWideChar(from, 0, text.data(), inLength, nullptr, 0);
  if (wideLength <= 0) return std::string(text.size(), '?');
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(from, 0, text.data(), inLength, wide.data(), wideLength);
  // UTF-8 takes neither a default character nor the best-fit switch; a
  // single-byte code page gets '?' for what it lacks instead of a look-alike.
  const DWORD flags = to == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* defaultChar = to == CP_UTF8 ? nullptr : "?";
  const int outLength =
      WideCharToMultiByte(to, flags, wide.data(), wideLength, nullptr, 0, defaultChar, nullptr);
  if (outLength <= 0) return std::string(text.size(), '?');
  std::string out(static_cast<size_t>(outLength), '\0');
  WideCharToMultiByte(to, flags, wide.data(), wideLength, out.data(), outLength, defaultChar,
                      nullptr);
  return out;
}
#endif
