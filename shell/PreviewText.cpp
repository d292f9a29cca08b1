/*
 * Splits a preview text into lines at any line end, rejoins edited lines, finds the line end a
 * text uses most, and builds what the printer receives; splitting and counting share LineEndAt's
 * longest-first matching.
 */
#include "shell/PreviewText.h"

#include <array>

namespace {

// The length of the line end that starts at text[i], 0 when none does.
size_t LineEndAt(std::string_view text, size_t i) {
  if (text[i] == '\n') return 1;
  if (text[i] != '\r') return 0;
  // The three-byte CR CR LF is tested first, so "\r\r\n" counts as one line end, not as a lone CR
  // followed by CR LF.
  if (text.substr(i, 3) == "\r\r\n") return 3;
  if (text.substr(i, 2) == "\r\n") return 2;
  return 1;
}

}  // namespace

std::vector<std::string> SplitMemoLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t end = LineEndAt(text, i);
    if (end == 0) {
      ++i;
      continue;
    }
    lines.emplace_back(text.substr(start, i - start));
    i += end;
    start = i;
  }
  // The last line is always added, so "a\r\n" gives "a" and "", and an empty text gives one empty
  // line.
  lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinMemoLines(const std::vector<std::string>& lines, std::string_view lineEnd) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += lineEnd;
    text += lines[i];
  }
  return text;
}

std::string MainLineEnd(std::string_view text) {
  // In order of preference when two kinds are equally frequent.
  static constexpr std::array<std::string_view, 4> kinds{"\r\r\n", "\r\n", "\n", "\r"};
  std::array<int, 4> count{};
  for (size_t i = 0; i < text.size();) {
    const size_t end = LineEndAt(text, i);
    if (end == 0) {
      ++i;
      continue;
    }
    const std::string_view found = text.substr(i, end);
    for (size_t k = 0; k < kinds.size(); ++k)
      if (found == kinds[k]) ++count[k];
    i += end;
  }
  size_t best = 0;
  // A strict comparison keeps the earlier kind on a tie: two CR LF and two LF give CR LF.
  for (size_t k = 1; k < kinds.size(); ++k)
    if (count[k] > count[best]) best = k;
  if (count[best] == 0) return "\r\n";
  return std::string(kinds[best]);
}

std::string PrintText(const std::vector<std::string>& memoLines) {
  size_t n = memoLines.size();
  // Only one final empty line is dropped, so ["a", ""] prints just "a".
  if (n > 0 && memoLines[n - 1].empty()) --n;
  std::string text = "\r\n\r\n\r\n\r\n";
  for (size_t i = 0; i < n; ++i) text += std::string(16, ' ') + memoLines[i] + "\r\n";
  return text + "\r\n";
}
