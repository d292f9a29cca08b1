#pragma once
// What a BUFR TEMP message says: the preparation pass over the levels, the
// data descriptors of section 3 and the values of section 4, for every
// metadata extent (ExtMeta), with or without the 61616 group, for "BUFR I"
// (PartI) and "BUFRII".  The message is only read; what the pass works out
// is handed on in a tPreparedTemp.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/DateTime.h"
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

// The result of the preparation pass.
struct tPreparedTemp {
  // The significance bits of every level of the message as the message
  // carries them: the missing-data bits (0x200 .. 0x4000) rebuilt from the
  // reject flags, top of wind sounding (0x8000) set.
  std::vector<uint32_t> Sig;
  uint16_t EncodedLevelCount = 0;  // levels written
  uint16_t EncodedShearCount = 0;  // wind-shear records written
  int LastLevel = -1;              // the last level written
  int LastWindLevel = -1;          // the last level written with a usable wind
  // Usable levels left out because their pressure is missing or cannot be
  // coded.
  int OmittedLevels = 0;
  TDateFields Launch;  // the launch time as coded
};

// The preparation pass run at the start of every encoding.  Raises
// EAeroError when LevelCount or ShearCount exceed the model's arrays.
tPreparedTemp PrepareLevels(const TUAMessage& msg);

// The data descriptors of section 3, in order.
std::vector<uint16_t> TempDescriptors(const TUAMessage& msg);

// Number of data bits of section 4 (without the padding).
size_t TempDataBits(const TUAMessage& msg, const tPreparedTemp& prepared);

// Writes the section 4 data.  Raises EAeroError (a range error naming the
// element) for a value that cannot be coded at all.
void WriteTempData(const TUAMessage& msg, const tPreparedTemp& prepared, TBitWriter& writer);
