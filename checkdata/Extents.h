#pragma once
// The axis extents of the check charts: computed over all levels or over the
// selection, with or without the rejected data, and held within the limits
// that keep every axis readable.
#include <array>

#include "model/StandardLevels.h"
#include "model/UAMessage.h"

struct tRange {
  double Min = 0, Max = 0;
  double Width() const { return Max - Min; }
  bool Empty() const { return Max <= Min; }
  bool operator==(const tRange&) const = default;
};

// Pressure (shared by the TH and DV charts), the horizontal quantities, and
// the track's shifts (only when the profile has a track).
struct tExtents {
  tRange Pressure, Temp, HeightDev, WindDir, WindSpeed, Lon, Lat;
  bool operator==(const tExtents&) const = default;
};

// The view each chart returns to (LastView).
struct tTHView {
  tRange Pressure, Temp, HeightDev;
  bool operator==(const tTHView&) const = default;
};
struct tDVView {
  tRange Pressure, WindDir, WindSpeed;
  bool operator==(const tDVView&) const = default;
};
struct tXYView {
  tRange Lon, Lat;
  bool operator==(const tXYView&) const = default;
};
struct tLastViews {
  tTHView TH;
  tDVView DV;
  tXYView XY;
  bool operator==(const tLastViews&) const = default;
};
tLastViews ViewsFrom(const tExtents& e);

// Limits of the pressure axis, hPa.
constexpr double kPressureAxisMin = 3.3;
constexpr double kPressureAxisMax = 1150.0;

struct tExtentsRequest {
  bool SelectionOnly = false;
  int SelFirst = -1, SelLast = -1;
  bool ScaleWithoutRejected = false;
  bool HasTrajectory = false;
  // The extents of all levels; needed for the selection.
  const tExtents* Full = nullptr;
};

// The extents of levels 0..LevelCount-1, or of the selection.
tExtents ComputeExtents(const TUAMessage& message, const tFlagRejArr& flags,
                        const tExtentsRequest& request);

// Whether a pressure axis from a to b is labelled with the standard levels.
bool UseStandardLevelLabels(double a, double b);

// The labels of a pressure axis: the standard levels, or automatic labels
// with the given increment.
struct tPressureLabels {
  bool Standard = false;
  double Increment = 0;
  bool operator==(const tPressureLabels&) const = default;
};
tPressureLabels ChoosePressureLabels(double a, double b);
