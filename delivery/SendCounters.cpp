/*
 * Advances the four send counters, each wrapping before it outgrows its digit field. The text
 * envelope and both file numbers restart at 1; the BUFR sequence restarts at 0.
 */
#include "delivery/SendCounters.h"

#include <cstdlib>

namespace {

constexpr uint32_t kThreeDigits = 1000;
constexpr uint32_t kEightDigits = 100000000;

}  // namespace

void tSendCounters::AdvanceTextEnvelope() {
  const uint32_t next = TextEnvelope + 1u;
  TextEnvelope = static_cast<uint16_t>(next >= kThreeDigits ? 1 : next);
}

void tSendCounters::AdvanceTextFile() {
  TextFile = TextFile + 1 >= kEightDigits ? 1 : TextFile + 1;
}

void tSendCounters::AdvanceBUFRSequence() {
  const uint32_t next = BUFRSequence + 1u;
  BUFRSequence = static_cast<uint16_t>(next >= kThreeDigits ? 0 : next);
}

void tSendCounters::AdvanceBUFRFile() {
  BUFRFile = BUFRFile + 1 >= kEightDigits ? 1 : BUFRFile + 1;
}
