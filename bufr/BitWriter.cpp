/*
 * Holds the bit writer's two error throws and its character write.
 */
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

void TBitWriter::WriteChars(std::string_view text) {
  // The whole text is measured against the capacity first, so a text that does not fit leaves
  // every byte unchanged.
  if (BitCount() + text.size() * 8 > capacity_ * 8) Overrun();
  for (char c : text) Put(8, static_cast<uint8_t>(c));
}
