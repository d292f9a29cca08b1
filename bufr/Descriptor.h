#pragma once
// A BUFR descriptor F X Y packed as it stands in section 3 (F 2 bits, X 6, Y 8).
#include <cstdint>

constexpr uint16_t Descriptor(int f, int x, int y) {
  return static_cast<uint16_t>(f << 14 | x << 8 | y);
}
