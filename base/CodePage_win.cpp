#ifdef _WIN32
#include <windows.h>

#include <string>

#include "base/CodePage.h"
#include "base/WideText.h"

// Windows: the system converts through UTF-16 by code-page number; the
// character-set names the program uses map to those numbers.
namespace {

// UTF-16 is the system's own wide text; the conversion calls do not take
// its numbers, so its bytes are taken as they stand.
constexpr UINT kUtf16LE = 1200, kUtf16BE = 1201;

bool IsUtf16(UINT codePage) { return codePage == kUtf16LE || codePage == kUtf16BE; }

std::wstring Utf16ToWide(UINT codePage, std::string_view bytes) {
  std::wstring wide;
  const int hi = codePage == kUtf16BE ? 0 : 1;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i + hi]) << 8 |
                                        static_cast<unsigned char>(bytes[i + 1 - hi])));
  // Half a character at the end.
  if (bytes.size() % 2 != 0) wide.push_back(L'?');
  return wide;
}

std::string WideToUtf16(UINT codePage, std::wstring_view wide) {
  std::string bytes;
  for (const wchar_t c : wide) {
    const char high = static_cast<char>((c >> 8) & 0xFF), low = static_cast<char>(c & 0xFF);
    bytes += codePage == kUtf16BE ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

UINT CodePageNumber(std::string_view name) {
  struct TName {
    const char* name;
    UINT codePage;
  };
  static const TName names[] = {{"UTF-8", CP_UTF8},     {"UTF8", CP_UTF8},     {"CP1251", 1251},
                                {"WINDOWS-1251", 1251}, {"CP866", 866},        {"IBM866", 866},
                                {"KOI8-R", 20866},      {"KOI8-U", 21866},     {"CP1252", 1252},
                                {"ISO-8859-5", 28595},  {"ISO-8859-1", 28591}, {"ASCII", 20127},
                                {"US-ASCII", 20127},    {"UTF-7", CP_UTF7},    {"UTF7", CP_UTF7},
                                {"UTF-16LE", kUtf16LE}, {"UTF-16BE", kUtf16BE}};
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
  const std::wstring wide = IsUtf16(from) ? Utf16ToWide(from, text) : ToWide(from, text);
  return IsUtf16(to) ? WideToUtf16(to, wide) : FromWide(to, wide);
}
#endif
