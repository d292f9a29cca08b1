#pragma once
// The four counters that number the station's outgoing files, kept in
// ASCVAR.CNF between runs (delivery/Ascvar.h reads and writes them).
#include <cstdint>

struct tSendCounters {
  uint16_t TextEnvelope = 0;  // [TLG] tNNN: three digits in the text FTP envelope
  uint32_t TextFile = 0;      // [TLG] tNNNNNNNN: eight digits in text FTP file names
  uint16_t BUFRSequence = 0;  // [BUFR] NNN: three digits after SOH of a BUFR message
  uint32_t BUFRFile = 0;      // [BUFR] NNNNNNNN: eight digits in BUFR FTP file names

  bool operator==(const tSendCounters&) const = default;

  // After an FTP upload of a text product that reported success; 999 -> 1.
  void AdvanceTextEnvelope();
  // After every FTP upload attempt of a text product; 99999999 -> 1.
  void AdvanceTextFile();
  // After every BUFR product handed on; 999 -> 0.
  void AdvanceBUFRSequence();
  // After every FTP upload attempt of a BUFR product; 99999999 -> 1.
  void AdvanceBUFRFile();
};
