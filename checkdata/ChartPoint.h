#pragma once
// A point of a check chart as data: where it is and how the chart shows it.
#include <cstdint>

struct tRGB {
  uint8_t R = 0, G = 0, B = 0;
  bool operator==(const tRGB&) const = default;
};

struct tChartPoint {
  double X = 0, Y = 0;
  bool Missing = false;   // a gap: not drawn, lines do not pass through it as data
  bool Rejected = false;  // its item is flagged
  bool Selected = false;  // its level is in the selection (the track shows this)
  bool Suspect = false;   // a finding of the quality checks is about it: framed
  tRGB Colour{};
  bool operator==(const tChartPoint&) const = default;
};
