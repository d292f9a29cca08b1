/*
 * Strips blanks and control bytes from the ends of bulletin texts.
 */
#include "bulletins/Bulletin.h"

namespace {
// The byte is read unsigned, so Cyrillic bytes above 127 are never taken for controls.
bool IsControl(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::string TrimRightControls(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && IsControl(text[end - 1])) --end;
  return text.substr(0, end);
}

std::string TrimLeftControls(const std::string& text) {
  size_t start = 0;
  while (start < text.size() && IsControl(text[start])) ++start;
  return text.substr(start);
}
