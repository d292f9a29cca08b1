#pragma once
// Seeded test ascents for the tests that need plausible levels without a
// source: a profile builder and a typical station around it.
#include <vector>

#include "model/UAMessage.h"

// A level with every quantity missing.
tAscentLevel MissingLevel();

// A plausible ascent of n levels (surface first, pressure falling), seeded.
std::vector<tAscentLevel> BuildProfile(int n, unsigned seed, double topPressure = 5.0);

// Station, times, clouds and metadata of a typical station; levels copied
// from the profile.
void SetUpStation(TUAMessage& msg);
void SetFullMeta(TUAMessage& msg);
void SetLevels(TUAMessage& msg, const std::vector<tAscentLevel>& levels);
