#include "bufr/BitWriter.h"

#include <string>

#include "base/Error.h"

void TBitWriter::BadWidth(int width) {
  throw EAeroError("BUFR bit writer: field width " + std::to_string(width) + " is outside 1..32");
}

void TBitWriter::Overrun() const {
  throw EAeroError("BUFR bit writer: write past the end of the " + std::to_string(capacity_) +
                   "-byte buffer");
}

void TBitWriter::WriteBits(int width, int n, const uint8_t* src) {
  if (width < 1 || width > 32) BadWidth(width);
  if (n != (width + 7) / 8)
    throw EAeroError("BUFR bit writer: " + std::to_string(n) + " source bytes for width " +
                     std::to_string(width));
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | src[i];
  Put(width, v);
}

void TBitWriter::WriteBits8(int width, uint8_t value) {
  if (width > 8) BadWidth(width);
  Put(width, value);
}

void TBitWriter::WriteBits16(int width, uint16_t value) {
  if (width < 9 || width > 16) BadWidth(width);
  Put(width, value);
}

void TBitWriter::WriteBits24(int width, uint32_t value) {
  if (width < 17 || width > 24) BadWidth(width);
  Put(width, value & 0xFFFFFFu);
}

void TBitWriter::WriteBits32(int width, uint32_t value) {
  if (width < 25) BadWidth(width);
  Put(width, value);
}

void TBitWriter::WriteChars(std::string_view text) {
  if (BitCount() + text.size() * 8 > capacity_ * 8) Overrun();
  for (char c : text) Put(8, static_cast<uint8_t>(c));
}

void TBitWriter::WriteDescriptor(int f, int x, int y) {
  Put(16, static_cast<uint32_t>((f & 3) << 14 | (x & 63) << 8 | (y & 255)));
}
