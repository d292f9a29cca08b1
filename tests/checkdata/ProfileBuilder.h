#pragma once
// Test profiles for the data check: a small seeded builder of plausible levels.
#include <cstdint>
#include <memory>
#include <string>

#include "TestMessage.h"
#include "model/UAMessage.h"

// A level with every quantity given explicitly (missing: kMissing).
tAscentLevel MakeLevel(double p, double t = 10, double td = 5, double h = 100, double d = 270,
                       double f = 5, double lat = 0.01, double lon = 0.02, uint32_t sig = 0);

// n levels from pBottom to pTop hPa (falling geometrically), level 0 the
// surface, with a temperature falling with height, a dew point below it, the
// standard-atmosphere height plus a little noise, a turning wind and a
// drifting track.  The same seed gives the same profile.
struct TProfileBuilder {
  int Count = 100;
  double PBottom = 1000, PTop = 10;
  uint32_t Seed = 1;
  bool Track = true;
  std::unique_ptr<TTestMessage> Build() const;
};

// Sets SourceFile and SourceName as a source would.
void NameAscent(TUAMessage& m, const std::string& sourceFile);
