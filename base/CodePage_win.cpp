#ifdef _WIN32
#include <windows.h>

#include <string>

#include "base/CodePage.h"
#include "base/WideText.h"

// Windows: the system converts through UTF-16 by code-page number; the
// character-set names the program uses map to those numbers.
namespace {

UINT CodePageNumber(std::string_view name) {
  struct TName {
    const char* name;
    UINT codePage;
  };
  static const TName names[] = {{"UTF-8", CP_UTF8},     {"UTF8", CP_UTF8}, {"CP1251", 1251},
                                {"WINDOWS-1251", 1251}, {"CP866", 866},    {"IBM866", 866},
                                {"KOI8-R", 20866},      {"KOI8-U", 21866}, {"CP1252", 1252},
                                {"UTF-7", CP_UTF7},     {"UTF7", CP_UTF7}, {"ISO-8859-5", 28595},
                                {"ISO-8859-1", 28591},  {"ASCII", 20127},  {"US-ASCII", 20127}};
  for (const TName& n : names)
    if (SameTextCp1251(name, n.name)) return n.codePage;
  return 0;
}

std::wstring ToWide(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  const int inLength = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, 0, text.data(), inLength, nullptr, 0);
  if (length <= 0) return std::wstring(text.size(), L'?');
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), inLength, wide.data(), length);
  return wide;
}

std::string FromWide(UINT codePage, std::wstring_view wide) {
  if (wide.empty()) return {};
  // UTF-8 and UTF-7 take neither a default character nor the best-fit
  // switch; a single-byte code page gets '?' for what it lacks instead of a
  // look-alike.
  const bool unicode = codePage == CP_UTF8 || codePage == CP_UTF7;
  const DWORD flags = unicode ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* defaultChar = unicode ? nullptr : "?";
  const int inLength = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(codePage, flags, wide.data(), inLength, nullptr, 0, defaultChar, nullptr);
  if (length <= 0) return std::string(wide.size(), '?');
  std::string out(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), inLength, out.data(), length, defaultChar,
                      nullptr);
  return out;
}

}  // namespace

std::wstring Cp1251ToWide(std::string_view cp1251) { return ToWide(1251, cp1251); }

std::string WideToCp1251(std::wstring_view wide) { return FromWide(1251, wide); }

std::string ConvertCodeset(std::string_view text, const char* toCodeset, const char* fromCodeset) {
  const UINT from = CodePageNumber(fromCodeset), to = CodePageNumber(toCodeset);
  if (from == 0 || to == 0) return std::string(text);
  // An invalid sequence becomes U+FFFD on the way in, which no single-byte
  // code page has: it comes out as '?', as a character the target lacks does.
  return FromWide(to, ToWide(from, text));
}
#endif
