#pragma once
// Dragging a colour band on the TH or DV chart with the mouse: by one of its
// edges, or by its body.  A body keeps its size on screen, not in hPa: both
// edges move by the same number of pixels on the logarithmic pressure axis.
#include "checkdata/Extents.h"
#include "checkdata/Selection.h"

// The pressure axis of a chart in pixels: logarithmic, the lowest pressure at
// PixelAtMin (the top of the plot), the highest at PixelAtMax.
struct tPressurePixels {
  tRange Pressure;
  double PixelAtMin = 0, PixelAtMax = 0;
  double ToPixel(double pressure) const;
  double ToPressure(double pixel) const;
};

// What a press grabs of a band.
enum class TBandGrip { None, StartEdge, EndEdge, Body };

// How far from an edge line a press still takes the edge, pixels.
constexpr double kBandEdgeGripPixels = 3;

// What a plain left press at height y grabs: an edge within the grip
// distance (the start edge when both are), else the body when y lies
// between the edges, else nothing.
TBandGrip BandGripAt(const tBandPair& band, const tPressurePixels& axis, double y);

class TBandDrag {
 public:
  TBandGrip Grip() const { return grip_; }
  bool Active() const { return grip_ != TBandGrip::None; }
  void Start(TBandGrip grip, double y);
  void Stop() { grip_ = TBandGrip::None; }
  // The band after the mouse moved to height y.  An edge follows the mouse
  // within the full pressure range; the body moves by the pixels the mouse
  // moved since the last call and is held inside the full range keeping its
  // width in hPa; when it had to be held back, the reference height becomes
  // that of the geometric mean of its edges, so the band waits under the
  // mouse instead of creeping away from it.
  tBandPair MoveTo(const tBandPair& band, double y, const tPressurePixels& axis,
                   const tRange& full);

 private:
  TBandGrip grip_ = TBandGrip::None;
  double refY_ = 0;
};
