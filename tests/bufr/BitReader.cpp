/*
 * Rebuilds an unsigned value from `width` consecutive bits, most significant first; `bytes.at`
 * throws when the range runs past the end.
 */
#include "BitReader.h"

uint64_t ReadBits(const std::string& bytes, size_t pos, int width) {
  uint64_t v = 0;
  for (int i = 0; i < width; ++i) {
    const size_t bit = pos + static_cast<size_t>(i);
    const auto byte = static_cast<uint8_t>(bytes.at(bit / 8));
    v = v << 1 | ((byte >> (7 - bit % 8)) & 1u);
  }
  return v;
}
