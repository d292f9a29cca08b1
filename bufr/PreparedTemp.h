#pragma once
// What the preparation pass over the levels of a TEMP message works out: the
// significance bits as the message carries them, the counts of levels and
// wind-shear records written, and the launch time as coded.
#include <cstdint>
#include <vector>

#include "base/DateTime.h"
#include "model/WigosId.h"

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
  tWigosId Wigos;      // the station's WIGOS identifier, read for 3 09 057 only
};
