/*
 * Maps pressures to pixels on a logarithmic axis and uses that mapping to decide what a press
 * grabs and to move a band while dragging. TBandDrag keeps the grip and the last mouse height
 * between Start and each MoveTo.
 */
#include "checkdata/BandDrag.h"

#include <algorithm>
#include <cmath>

double tPressurePixels::ToPixel(double p) const {
  // Example: Min 100 and Max 1000 hPa over pixels 0 to 300. 316 hPa lies half a decade up, so it
  // maps to pixel 150; ToPressure is the exact inverse.
  return PixelAtMin + (PixelAtMax - PixelAtMin) * std::log(p / Pressure.Min) /
                          std::log(Pressure.Max / Pressure.Min);
}

double tPressurePixels::ToPressure(double y) const {
  return Pressure.Min *
         std::pow(Pressure.Max / Pressure.Min, (y - PixelAtMin) / (PixelAtMax - PixelAtMin));
}

TBandGrip BandGripAt(const tBandPair& band, const tPressurePixels& axis, double y) {
  const double ys = axis.ToPixel(band.Start), ye = axis.ToPixel(band.End);
  // The start edge is tested first, so when both edges are within reach the start wins.
  if (std::fabs(y - ys) <= kBandEdgeGripPixels) return TBandGrip::StartEdge;
  if (std::fabs(y - ye) <= kBandEdgeGripPixels) return TBandGrip::EndEdge;
  if (y > std::min(ys, ye) && y < std::max(ys, ye)) return TBandGrip::Body;
  return TBandGrip::None;
}

void TBandDrag::Start(TBandGrip grip, double y) {
  grip_ = grip;
  refY_ = y;
}

tBandPair TBandDrag::MoveTo(const tBandPair& band, double y, const tPressurePixels& axis,
                            const tRange& full) {
  tBandPair b = band;
  switch (grip_) {
    case TBandGrip::None: return b;
    case TBandGrip::StartEdge:
    case TBandGrip::EndEdge: {
      const double p = std::clamp(axis.ToPressure(y), full.Min, full.Max);
      (grip_ == TBandGrip::StartEdge ? b.Start : b.End) = p;
      return b;
    }
    case TBandGrip::Body: break;
  }
  // The body moves by pixels, not hPa, so both edges shift by the same screen distance.
  const double dy = y - refY_;
  refY_ = y;
  b = {axis.ToPressure(axis.ToPixel(b.Start) + dy), axis.ToPressure(axis.ToPixel(b.End) + dy)};
  bool heldBack = false;
  b = HoldBandInside(b, full, heldBack);
  // The geometric mean is the band's middle on a logarithmic axis.
  if (heldBack) refY_ = axis.ToPixel(std::sqrt(b.Start * b.End));
  return b;
}
