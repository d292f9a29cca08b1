#pragma once
// The standard isobaric surfaces of the upper-air reports, hPa, from the
// ground up.
#include <array>

inline constexpr std::array<int, 16> kStandardLevels = {1000, 925, 850, 700, 500, 400, 300, 250,
                                                        200,  150, 100, 70,  50,  30,  20,  10};
