/*
 * Unscrambles a stored password one hex pair at a time, applying the key's characters in a
 * repeating cycle.
 */
#include "transmit/FTPTask.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string DecodePassword(std::string_view key, std::string_view hex) {
  std::string result;
  size_t pairs = hex.size() / 2;
  result.reserve(pairs);
  for (size_t i = 0; i < pairs; ++i) {
    int hi = HexDigit(hex[2 * i]);
    int lo = HexDigit(hex[2 * i + 1]);
    // For hex "4142" with key "K" (0x4B), the pairs 0x41 and 0x42 become 0x0A and 0x09.
    int value = (hi < 0 || lo < 0) ? 32 : hi * 16 + lo;
    if (!key.empty()) value ^= static_cast<unsigned char>(key[i % key.size()]);
    result.push_back(static_cast<char>(value & 0xFF));
  }
  return result;
}
