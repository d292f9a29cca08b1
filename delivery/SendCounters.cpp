#include "delivery/SendCounters.h"

#include <cstdlib>

#include "base/MyIniFile.h"

namespace {

constexpr uint32_t kThreeDigits = 1000;
constexpr uint32_t kEightDigits = 100000000;

uint32_t Remainder(int value, uint32_t modulus) {
  return static_cast<uint32_t>(std::llabs(static_cast<long long>(value)) % modulus);
}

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

tSendCounters ReadSendCounters(const TMyIniFile& ascvar) {
  tSendCounters c;
  c.BUFRSequence =
      static_cast<uint16_t>(Remainder(ascvar.ReadInteger("BUFR", "NNN", 0), kThreeDigits));
  c.BUFRFile = Remainder(ascvar.ReadInteger("BUFR", "NNNNNNNN", 0), kEightDigits);
  c.TextEnvelope =
      static_cast<uint16_t>(Remainder(ascvar.ReadInteger("TLG", "tNNN", 0), kThreeDigits));
  c.TextFile = Remainder(ascvar.ReadInteger("TLG", "tNNNNNNNN", 0), kEightDigits);
  return c;
}

void WriteSendCounters(TMyIniFile& ascvar, const tSendCounters& c) {
  ascvar.WriteInteger("BUFR", "NNN", c.BUFRSequence);
  ascvar.WriteInteger("BUFR", "NNNNNNNN", static_cast<int>(c.BUFRFile));
  ascvar.WriteInteger("TLG", "tNNN", c.TextEnvelope);
  ascvar.WriteInteger("TLG", "tNNNNNNNN", static_cast<int>(c.TextFile));
}
