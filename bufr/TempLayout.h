#pragma once
// The layout of the TEMP message (section 3 descriptors and section 4
// elements), written once as data.  The descriptor list, the bit count and
// the writer of the data section all walk this table.  Private to bufr/.
#include <cstdint>
#include <span>
#include <string_view>

#include "bufr/TempDataSection.h"
#include "model/UAMessage.h"

// Where a value is taken from: the message, its prepared levels, and the
// level group or wind-shear group being written.
struct tTempContext {
  const TUAMessage& Msg;
  const tPreparedTemp& Prepared;
  int Level = -1;  // index into Msg.Levels inside a level group
  int Shear = -1;  // index into Msg.Shears inside a wind-shear group
};

enum class TTempValue : uint8_t {
  Code,     // a code or flag figure; one that does not fit the width is written missing
  Number,   // a quantity: round(value × 10^Scale + UnitOffset) − Reference
  Text,     // characters, cut or filled with blanks; an empty text is missing
  Missing,  // always missing (all bits set)
  Levels,   // delayed replication of the level group (count, then the groups)
  Shears,   // delayed replication of the wind-shear group
};

// One element of section 4.
struct tTempElement {
  uint16_t Descriptor = 0;  // the element descriptor, named in range errors
  uint16_t Width = 0;       // bits (Text: 8 per character; replications: the count)
  TTempValue Kind = TTempValue::Missing;
  int8_t Scale = 0;         // Number: decimal scale
  int32_t UnitOffset = 0;   // Number: added to the scaled value before rounding
  int32_t Reference = 0;    // Number: BUFR reference value, subtracted after rounding
  uint32_t (*CodeOf)(const tTempContext&) = nullptr;
  double (*NumberOf)(const tTempContext&) = nullptr;  // cMissing: missing
  std::string_view (*TextOf)(const tTempContext&) = nullptr;
};

// A part of the message sent under one condition: its section 3 descriptors
// and the elements they expand to.
struct tTempBlock {
  bool (*Included)(const TUAMessage&);
  std::span<const uint16_t> Descriptors;
  std::span<const tTempElement> Elements;
};

// The blocks of the TEMP template in message order, and the groups that the
// two replications repeat.
std::span<const tTempBlock> TempLayout();
std::span<const tTempElement> TempLevelGroup();
std::span<const tTempElement> TempShearGroup();

// Bits of a run of elements, replications counted without their groups.
size_t ElementBits(std::span<const tTempElement> elements);
