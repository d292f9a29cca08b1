#pragma once
// What a BUFR TEMP message says: the preparation pass over the levels, the
// data descriptors of section 3 and the values of section 4, for every
// metadata extent (ExtMeta), with or without the 61616 group, for "BUFR I"
// (PartI) and "BUFRII".
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/UAMessage.h"

class TBitWriter;

// A descriptor F X Y packed as it stands in section 3 (F 2 bits, X 6, Y 8).
constexpr uint16_t Descriptor(int f, int x, int y) {
  return static_cast<uint16_t>(f << 14 | x << 8 | y);
}

// Whether a pressure in hPa can be coded in 0 07 004 (14 bits, Pa / 10):
// present and 0 .. 1638.2 hPa after rounding (the all-ones value means
// missing).
bool PressureCodable(double hPa);

// Whether a level goes into the message: usable, and its pressure codable.
// A level without a codable pressure is left out rather than failing the
// whole product.
bool LevelEncodable(const tAscentLevel& level);
// The same for a wind-shear record.
bool ShearEncodable(const tWindShearLevel& record);

// The preparation pass run at the start of every encoding: sets
// EncodedLevelCount, EncodedShearCount, LastLevel and LastWindLevel, and
// rebuilds the missing-data significance bits (0x200 .. 0x4000) from the
// reject flags, and sets top of wind sounding (0x8000).  Answers how many
// otherwise usable levels were left out because their pressure is missing or
// cannot be coded.  Raises EAeroError when LevelCount or ShearCount exceed
// the model's arrays.
int PrepareLevels(TUAMessage& msg);

// The data descriptors of section 3, in order.
std::vector<uint16_t> TempDescriptors(const TUAMessage& msg);

// Number of data bits of section 4 (without the padding), from the settings
// and the counts PrepareLevels has set.
size_t TempDataBits(const TUAMessage& msg);

// Writes the section 4 data.  PrepareLevels must have run.  Stores the launch
// date parts in msg.  Raises EAeroError (a range error naming the element)
// for a value that cannot be coded at all.
void WriteTempData(TUAMessage& msg, TBitWriter& writer);

// Bit widths of the groups and blocks (they fix the section 4 length).
constexpr size_t cBlockBBits = 346;
constexpr size_t cLevelGroupBits = 168;
constexpr size_t cShearGroupBits = 122;
constexpr size_t cBlockABits = 420;
constexpr size_t cGroundGroupBits = 57;
constexpr size_t cBlockCEBits1 = 330;
constexpr size_t cBlockCEBits2 = 468;
constexpr size_t cBlockDBits = 88;
constexpr size_t cBlockFBits = 480;
