/*
 * Position searches, real and integer parsing and formatting, zero padding, trimming and splitting
 * of text, each function standing alone; returned positions count from 1, and the two parsers
 * write their output only when they succeed.
 */
#include "base/TextUtils.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

int LastPos(std::string_view pattern, std::string_view text) {
  const size_t p = text.rfind(pattern);
  // rfind of an empty pattern would find the end of the text, so it is sent to the "absent" answer
  // instead; "ab" in "xabab" is found at offset 3 and answers 4, and "ab" in "xyz" answers 4 as
  // well.
  if (pattern.empty() || p == std::string_view::npos) return static_cast<int>(text.size()) + 1;
  return static_cast<int>(p) + 1;
}

int LastCharPos(char c, std::string_view text) {
  const size_t p = text.rfind(c);
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string FormatReal(int width, int decimals, double value) {
  // Sized from the first pass, so no value is ever cut short.
  const int n = std::snprintf(nullptr, 0, "%*.*f", width, decimals, value);
  // A failing snprintf gives an empty string rather than a buffer of negative size.
  if (n <= 0) return {};
  std::string s(static_cast<size_t>(n), '\0');
  std::snprintf(s.data(), s.size() + 1, "%*.*f", width, decimals, value);
  // Trim removes the left padding of width: (8, 2, 3.14159) prints "    3.14" and answers "3.14".
  return Trim(s);
}

bool ParseReal(std::string_view text, double& value) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // start is past the leading blanks, so strtod is given only the number.
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  // digits counts both sides of the point, so ".5" and "5." pass while "." and "-" alone fail.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  // Anything left over, trailing blanks included, makes the whole text fail.
  if (i != text.size()) return false;
  // strtod in the "C" locale: the program never changes LC_NUMERIC.
  std::string s(text.substr(start, i - start));
  errno = 0;
  const double v = std::strtod(s.c_str(), nullptr);
  // An exponent too large, such as "1e999", gives infinity from strtod and is refused.
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ParseInteger(std::string_view text, int& value) {
  std::string s(text);
  // The "0x" prefix is recognised only at the very start of the text, before any sign.
  if (s.size() >= 3 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s = "$" + s.substr(2);
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i < s.size() && s[i] == '$') {
    ++i;
    // A "$" with no digits after it is refused.
    if (i == s.size()) return false;
    unsigned long long v = 0;
    for (; i < s.size(); ++i) {
      const char c = s[i];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return false;
      v = v * 16 + static_cast<unsigned>(d);
      // Checked after each digit, so nine or more significant hex digits fail before v could
      // overflow.
      if (v > 0xFFFFFFFFull) return false;
    }
    // Hexadecimal values fill 32 bits: $FFFFFFFF is -1, and a sign wraps
    // around them as well (-$80000000 stays -2147483648).  The negation is
    // done on the unsigned bits, where it cannot overflow.
    const auto bits = static_cast<unsigned int>(v);
    value = static_cast<int>(negative ? 0u - bits : bits);
    return true;
  }
  // A sign with no digits after it is refused.
  if (i == s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // The cap is one above int's maximum so that "-2147483648" still fits; the range check below
    // then refuses "+2147483648".
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
  value = static_cast<int>(v);
  return true;
}

// ZeroPad(7, 3) gives "007"; ZeroPad(1234, 3) gives "///".
std::string ZeroPad(long long n, int width) {
  std::string digits = std::to_string(n);
  if (static_cast<int>(digits.size()) > width) return std::string(static_cast<size_t>(width), '/');
  return std::string(static_cast<size_t>(width) - digits.size(), '0') + digits;
}

int FindComboItem(const std::vector<std::string>* items, std::string_view text) {
  if (!items) return -1;
  for (size_t i = 0; i < items->size(); ++i)
    if ((*items)[i] == text) return static_cast<int>(i);
  return -1;
}

std::string TrimLeft(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
  return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

bool StartsWith(std::string_view s, std::string_view prefix) {
  // substr stops at the end of s, so a prefix longer than s just compares unequal.
  return s.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::vector<std::string> SplitString(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t p = s.find(sep, start);
    // Each separator closes one piece, so "a,,b" gives "a", "", "b", and an empty text gives one
    // empty piece.
    out.emplace_back(s.substr(start, p == std::string_view::npos ? s.npos : p - start));
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  return out;
}

std::vector<std::string> SplitBlanks(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const size_t b = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    // A trailing run of blanks leaves b == i, so no empty piece is added.
    if (i > b) out.emplace_back(s.substr(b, i - b));
  }
  return out;
}
