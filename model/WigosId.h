#pragma once
// The WIGOS station identifier (WSI) of the station, written
// series-issuer-issue-local, e.g. 0-20000-0-27612.  BUFR carries it in four
// elements: the series in 4 bits, issuer and issue number in 16 bits each,
// the local identifier in 16 IA5 characters.
#include <cstdint>
#include <string>

class TUAMessage;

struct tWigosId {
  uint8_t Series = 0;
  uint16_t Issuer = 0;
  uint16_t IssueNumber = 0;
  std::string LocalId;  // 1 to 16 printable ASCII characters, no blanks
  bool operator==(const tWigosId&) const = default;
};

// The identifier in its written form.  Raises EAeroError saying what is
// wrong (a missing part, a number the element cannot carry, a local
// identifier that is empty, too long or not printable ASCII).
tWigosId ParseWigosId(const std::string& text);

// The station's identifier: key WIGOS of section [Station] in STATION.CNF
// when given, else the WMO-index form 0-20000-0-<index, five digits>.
// Raises EAeroError naming the file, the key and the value when the key
// holds a bad form.
tWigosId StationWigosId(const TUAMessage& message);
