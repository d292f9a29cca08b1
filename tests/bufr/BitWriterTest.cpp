/*
 * Checks how TBitWriter packs fields into a caller's buffer: bit order, partly filled bytes,
 * fields that cross byte boundaries, descriptors and characters, and refused writes. Each test
 * fills its buffer with a known pattern first, so a byte the writer skips or writes wrongly shows
 * up in the expected bytes. The writer's BytePos and BitPos are read directly to check where it
 * stands after each field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Error.h"
#include "bufr/BitWriter.h"
#include "bufr/Descriptor.h"

namespace {

// Keeps the whole bytes written plus the partly filled one when BitPos is nonzero, e.g. BytePos 2
// and BitPos 3 keep three bytes.
std::vector<uint8_t> Bytes(const std::vector<uint8_t>& buffer, const TBitWriter& w) {
  return std::vector<uint8_t>(buffer.begin(),
                              buffer.begin() + static_cast<long>(w.BytePos + (w.BitPos ? 1 : 0)));
}

TEST(BitWriter, PacksFieldsMostSignificantBitFirst) {
  std::vector<uint8_t> buf(8, 0xEE);  // never cleared: fields define every byte
  TBitWriter w(buf.data(), buf.size());
  w.Put(4, 0xF);
  w.Put(12, 0x123);
  // 0xF in four bits, then 0x123 in twelve, gives the nibbles F, 1, 2, 3.
  EXPECT_EQ(Bytes(buf, w), (std::vector<uint8_t>{0xF1, 0x23}));
  EXPECT_EQ(w.BytePos, 2u);
  EXPECT_EQ(w.BitPos, 0);
}

TEST(BitWriter, SmallFieldInFreshByteClearsTheRest) {
  std::vector<uint8_t> buf(4, 0xFF);
  TBitWriter w(buf.data(), buf.size());
  w.Put(3, 5);
  // 101 in the top three bits is 0xA0; the five bits below are zeroed, overwriting the 0xFF
  // filler.
  EXPECT_EQ(buf[0], 0xA0);
  EXPECT_EQ(w.BitPos, 3);
  EXPECT_EQ(w.BytePos, 0u);
}

TEST(BitWriter, SeventeenOnesFromBitSevenKeepEarlierBits) {
  std::vector<uint8_t> buf(8, 0x55);
  TBitWriter w(buf.data(), buf.size());
  w.Put(7, 0x2A);  // 0101010
  ASSERT_EQ(w.BitPos, 7);
  // The field takes bit 7 of byte 0 and all of bytes 1 and 2: 1 + 8 + 8 = 17 bits, ending on a
  // byte boundary.
  w.Put(17, 0x1FFFF);
  EXPECT_EQ(buf[0], 0x55);  // 0101010 then the field's first bit
  EXPECT_EQ(buf[1], 0xFF);
  EXPECT_EQ(buf[2], 0xFF);
  EXPECT_EQ(w.BitPos, 0);
  EXPECT_EQ(w.BytePos, 3u);
}

TEST(BitWriter, DescriptorsAndCharacters) {
  std::vector<uint8_t> buf(16);
  TBitWriter w(buf.data(), buf.size());
  w.Put(16, Descriptor(3, 9, 52));
  w.Put(16, Descriptor(0, 1, 1));
  w.WriteChars("7777");
  // As the expected bytes show, a descriptor packs F in two bits, X in six and Y in eight: 11
  // 001001 00110100 is 0xC934; each '7' is ASCII 0x37.
  EXPECT_EQ(Bytes(buf, w), (std::vector<uint8_t>{0xC9, 0x34, 0x01, 0x01, 0x37, 0x37, 0x37, 0x37}));
}

// Every width at every starting bit position gives the same bit stream as a
// plain bit-by-bit reference.
TEST(BitWriter, AllWidthsAtAllOffsetsMatchBitByBitReference) {
  for (int start = 0; start < 8; ++start) {
    for (int width = 1; width <= 32; ++width) {
      // Width 32 is handled apart because shifting a 32-bit 1u by 32 is undefined.
      const uint32_t value = 0xA5C3F00Fu & (width == 32 ? 0xFFFFFFFFu : (1u << width) - 1);
      std::vector<uint8_t> buf(8, 0xCC);
      TBitWriter w(buf.data(), buf.size());
      if (start) w.Put(start, (1u << start) - 1);  // a prefix of ones
      w.Put(width, value);
      std::vector<int> bits(start, 1);
      for (int i = width - 1; i >= 0; --i) bits.push_back((value >> i) & 1);
      for (size_t i = 0; i < bits.size(); ++i)
        ASSERT_EQ((buf[i / 8] >> (7 - i % 8)) & 1, bits[i])
            << "width " << width << " start " << start << " bit " << i;
      // Bits after the field in its last byte are zero.
      for (size_t i = bits.size(); i % 8 != 0; ++i) ASSERT_EQ((buf[i / 8] >> (7 - i % 8)) & 1, 0);
      EXPECT_EQ(w.BitCount(), static_cast<size_t>(start + width));
    }
  }
}

TEST(BitWriter, ValueWiderThanFieldLeavesNeighboursAlone) {
  std::vector<uint8_t> buf(4, 0);
  TBitWriter w(buf.data(), buf.size());
  w.Put(4, 0x9);
  // Only the low four bits, 0xF, are written, so the low nibble of byte 0 is F and byte 1 stays
  // zero.
  w.Put(4, 0xFF);  // bits above the width are dropped
  w.Put(8, 0x00);
  EXPECT_EQ(buf[0], 0x9F);
  EXPECT_EQ(buf[1], 0x00);
}

TEST(BitWriter, RefusesWritesPastTheEndAndBadWidths) {
  std::vector<uint8_t> buf(2, 0x11);
  TBitWriter w(buf.data(), buf.size());
  w.Put(8, 0xAB);
  // 17 bits from bit offset 8 would need 25 of the buffer's 16 bits; the writer throws without
  // moving.
  EXPECT_THROW(w.Put(17, 1), EAeroError);
  EXPECT_EQ(w.BytePos, 1u);
  EXPECT_EQ(buf[1], 0x11);  // nothing written by the refused field
  // Two characters need 16 bits, but only 8 remain.
  EXPECT_THROW(w.WriteChars("ab"), EAeroError);
  EXPECT_THROW(w.Put(0, 0), EAeroError);
  EXPECT_THROW(w.Put(33, 0), EAeroError);
  // After the refusals the writer still writes at byte 1.
  w.Put(8, 0xCD);
  EXPECT_EQ(buf[1], 0xCD);
}

}  // namespace
