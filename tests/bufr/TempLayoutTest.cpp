// The TEMP layout table against itself and against the documented bit counts:
// section 3 names what section 4 holds, and each block has its known width.
#include <gtest/gtest.h>

#include <vector>

#include "bufr/TempLayout.h"

namespace {

constexpr int F(uint16_t d) { return d >> 14; }
constexpr int X(uint16_t d) { return (d >> 8) & 63; }
constexpr int Y(uint16_t d) { return d & 255; }

// Where a block lists elements (not a sequence), its descriptors are the
// elements' own, with the width operators 2 01 YYY around widened ones and a
// character operator 2 05 YYY for a text of YYY characters.
TEST(TempLayout, DescriptorsNameTheElementsTheyExpandTo) {
  std::vector<tTempBlock> blocks(std::begin(temp_layout::kLayout), std::end(temp_layout::kLayout));
  blocks.insert(blocks.end(), std::begin(temp_layout::kLayout309057),
                std::end(temp_layout::kLayout309057));
  for (const tTempBlock& block : blocks) {
    if (F(block.Descriptors[0]) == 3) continue;  // a table D sequence
    std::vector<uint16_t> named;
    for (uint16_t d : block.Descriptors)
      if (!(F(d) == 2 && X(d) == 1)) named.push_back(d);
    ASSERT_EQ(named.size(), block.Elements.size());
    for (size_t i = 0; i < named.size(); ++i) {
      EXPECT_EQ(named[i], block.Elements[i].Descriptor);
      if (F(named[i]) == 2 && X(named[i]) == 5) {
        EXPECT_EQ(block.Elements[i].Kind, TTempValue::Text);
        EXPECT_EQ(block.Elements[i].Width, 8 * Y(named[i]));
      }
    }
  }
}

TEST(TempLayout, BlockWidthsAreTheDocumentedOnes) {
  const std::span<const tTempBlock> blocks = temp_layout::kLayout;
  auto bits = [&](size_t first, size_t last) {
    size_t n = 0;
    for (size_t i = first; i <= last; ++i) n += ElementBits(blocks[i].Elements);
    return n;
  };
  EXPECT_EQ(bits(0, 0), 420u);  // block A
  EXPECT_EQ(bits(1, 1), 57u);   // ground-system group
  EXPECT_EQ(bits(2, 2), 346u);  // block B with both counts
  EXPECT_EQ(ElementBits(temp_layout::kLevelGroup), 168u);
  EXPECT_EQ(ElementBits(temp_layout::kShearGroup), 122u);
  EXPECT_EQ(bits(3, 3) + bits(5, 5) + bits(7, 7) + bits(9, 9), 330u);  // C and E, short list
  EXPECT_EQ(bits(3, 5) + bits(7, 10), 468u);                           // C and E, full list
  EXPECT_EQ(bits(6, 6), 88u);                                          // block D
  EXPECT_EQ(bits(11, 11), 5u);                                         // block F's termination
  EXPECT_EQ(bits(12, 12), 480u);                                       // block F's text
}

// 3 09 057: the identifier (4 + 16 + 16 + 128 bits), the metadata sequence
// and block B's elements in the template's own order; levels 8 bits wider.
TEST(TempLayout, Template309057IsTheSequenceOfItsParts) {
  using namespace temp_layout;
  EXPECT_EQ(ElementBits(kWigosId), 164u);
  EXPECT_EQ(ElementBits(kTemp309057), 164u + 420u + 346u);
  EXPECT_EQ(ElementBits(kPreciseLevelGroup), 176u);
  std::vector<uint16_t> order;
  for (const tTempElement& e : kTemp309057) order.push_back(e.Descriptor);
  std::vector<uint16_t> want;
  for (const tTempElement& e : kWigosId) want.push_back(e.Descriptor);
  for (const tTempElement& e : kIdentification) want.push_back(e.Descriptor);
  for (const tTempElement& e : kBlockA) want.push_back(e.Descriptor);
  for (const tTempElement& e : kTimePlaceCloud) want.push_back(e.Descriptor);
  want.push_back(Descriptor(0, 31, 2));
  want.push_back(Descriptor(0, 31, 1));
  EXPECT_EQ(order, want);
  // Pressure and height at the scale 2 07 001 gives them; the rest as in
  // 3 03 054.
  for (size_t i = 0; i < std::size(kLevelGroup); ++i) {
    const bool finer = i == 2 || i == 3;
    EXPECT_EQ(kPreciseLevelGroup[i].Descriptor, kLevelGroup[i].Descriptor);
    EXPECT_EQ(kPreciseLevelGroup[i].ExtraScale, finer ? 1 : 0);
    EXPECT_EQ(kPreciseLevelGroup[i].Width, kLevelGroup[i].Width + (finer ? 4 : 0));
    EXPECT_EQ(kPreciseLevelGroup[i].Scale, kLevelGroup[i].Scale + (finer ? 1 : 0));
    EXPECT_EQ(kPreciseLevelGroup[i].Reference, kLevelGroup[i].Reference * (finer ? 10 : 1));
  }
  EXPECT_EQ(kTemp309057.back().Group, kShearGroup);
  EXPECT_EQ(kTemp309057[kTemp309057.size() - 2].Group, kPreciseLevelGroup);
}

}  // namespace
