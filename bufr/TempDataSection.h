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
#include "bufr/PreparedTemp.h"
#include "model/UAMessage.h"

class TBitWriter;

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
