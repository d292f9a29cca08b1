#pragma once
// A BUFR descriptor F X Y packed as it stands in section 3 (F 2 bits, X 6, Y 8).
#include <cstdint>
#include <string>

constexpr uint16_t Descriptor(int f, int x, int y) {
  return static_cast<uint16_t>(f << 14 | x << 8 | y);
}

// The packed descriptor as the integer FXXYYY the tables and decoders use.
constexpr int DescriptorCode(uint16_t packed) {
  return (packed >> 14) * 100000 + ((packed >> 8) & 63) * 1000 + (packed & 255);
}

// A descriptor FXXYYY as the WMO tables write it: "F XX YYY".
std::string DescriptorText(int code);
