#pragma once
// Appends fields of any width from 1 to 32 bits to a byte buffer, most
// significant bit first, without gaps.  Every byte of a BUFR message we make
// goes through here.
#include <cstddef>
#include <cstdint>
#include <string_view>

class TBitWriter {
 public:
  // The writer fills buffer[0 .. capacity-1]; it never clears it first: every
  // byte a field starts in is defined by the fields written into it.
  TBitWriter(uint8_t* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {}

  // Each character as 8 bits, the first first.
  void WriteChars(std::string_view text);

  // Appends the low `width` bits of value (1..32).  Bits of value above the
  // width are dropped, so a careless caller can never spoil a neighbouring
  // field.  A write past the end of the buffer is refused with EAeroError
  // before anything is changed.
  void Put(int width, uint32_t value) {
    if (width < 1 || width > 32) BadWidth(width);
    const size_t endBit = BitCount() + static_cast<size_t>(width);
    if (endBit > capacity_ * 8) Overrun();
    // The bits already in the current byte, then the field, then out in
    // whole bytes; at most 7 + 32 bits are in flight.
    uint64_t acc = BitPos ? static_cast<uint64_t>(buffer_[BytePos] >> (8 - BitPos)) : 0;
    acc = acc << width | (value & (width == 32 ? 0xFFFFFFFFull : ((1ull << width) - 1)));
    int bits = BitPos + width;
    size_t pos = BytePos;
    while (bits >= 8) {
      bits -= 8;
      buffer_[pos++] = static_cast<uint8_t>(acc >> bits);
    }
    if (bits) buffer_[pos] = static_cast<uint8_t>(acc << (8 - bits));
    BytePos = pos;
    BitPos = bits;
  }

  // Bits written so far.
  size_t BitCount() const { return BytePos * 8 + static_cast<size_t>(BitPos); }

  size_t BytePos = 0;  // the byte being filled
  int BitPos = 0;      // bits of that byte already used, 0..7

 private:
  [[noreturn]] static void BadWidth(int width);
  [[noreturn]] void Overrun() const;
  uint8_t* buffer_;
  size_t capacity_;
};
