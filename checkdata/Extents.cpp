/*
 * Computes the axis ranges of the check charts from the message's levels, either all of them or a
 * selected span, optionally leaving out rejected data. One pass collects a min and max for each
 * quantity, skipping levels with no pressure. Pressure then gets a sixtieth of room and fallbacks
 * for empty or narrow spans. Every other range is held within fixed limits, or within the full
 * extents for a selection, then padded and widened to a minimum width. ViewsFrom splits the result
 * into the three charts' views, and the pressure axis labels are chosen from its ends.
 */
#include "checkdata/Extents.h"

#include <algorithm>
#include <vector>

#include "checkdata/LevelLine.h"
#include "checkdata/StandardAtmosphere.h"

namespace {

// Starts inverted (Min above Max), so a quantity that never gets a value comes out with Max < Min,
// which the limiting code treats as empty.
struct tAccum {
  double Min = 1e9, Max = -1e9;
  void Add(double v) {
    Min = std::min(Min, v);
    Max = std::max(Max, v);
  }
  tRange Range() const { return {Min, Max}; }
};

struct tLimit {
  double Low, High, Margin, MinWidth;
};
constexpr tLimit kTempLimit{-110, 50, 0.5, 5};
constexpr tLimit kHeightDevLimit{-8000, 8000, 5, 25};
constexpr tLimit kDirLimit{0, 360, 2, 10};
constexpr tLimit kSpeedLimit{0, 130, 0.5, 5};
constexpr tLimit kLonLimit{-100, 100, 0.01, 0.02};
constexpr tLimit kLatLimit{-3.5, 3.5, 0.01, 0.02};

// All levels: an empty range becomes the limits, a wider one is cut to them.
void LimitToFixed(tRange& r, const tLimit& l) {
  if (r.Max < r.Min) {
    r = {l.Low, l.High};
    return;
  }
  r.Min = std::max(r.Min, l.Low);
  r.Max = std::min(r.Max, l.High);
}

// The selection: an empty range becomes the full one, each end is cut to it.
void LimitToFull(tRange& r, const tRange& full) {
  if (r.Max < r.Min) r = full;
  r.Min = std::max(r.Min, full.Min);
  r.Max = std::min(r.Max, full.Max);
}

// Keeps the centre and grows to the minimum width, e.g. {10, 12} with width 5 becomes {8.5, 13.5}.
void WidenTo(tRange& r, double minWidth) {
  if (r.Width() < minWidth) {
    const double c = (r.Min + r.Max) / 2;
    r = {c - minWidth / 2, c + minWidth / 2};
  }
}

}  // namespace

tLastViews ViewsFrom(const tExtents& e) {
  return {{e.Pressure, e.Temp, e.HeightDev}, {e.Pressure, e.WindDir, e.WindSpeed}, {e.Lon, e.Lat}};
}

tExtents ComputeExtents(const TUAMessage& message, const tFlagRejArr& flags,
                        const tExtentsRequest& q) {
  int from = 0, to = static_cast<int>(message.Profile.LevelCount) - 1;
  if (q.SelectionOnly) {
    from = std::max(q.SelFirst, 0);
    to = std::min(q.SelLast, to);
  }
  const bool swr = q.ScaleWithoutRejected;
  tAccum pAll, p, temp, hd, dir, speed, lon, lat;
  for (int i = from; i <= to; ++i) {
    const tAscentLevel& L = message.Profile.Levels[i];
    // A flags array shorter than the profile counts the extra levels as unflagged.
    const uint8_t f = static_cast<size_t>(i) < flags.size() ? flags[i] : 0;
    if (IsMissing(L.Pressure)) continue;
    pAll.Add(L.Pressure);
    // With ScaleWithoutRejected an unusable level still widens pAll, the fallback pressure range,
    // but nothing else.
    if (swr && !LevelUsableInCheck(L, f)) continue;
    auto counts = [&](uint8_t bits) { return !(swr && (f & bits)); };
    p.Add(L.Pressure);
    if (IsPresent(L.Temp) && counts(rfTemp)) temp.Add(L.Temp);
    // The dew point shares the temperature axis and uses its own rejection test rather than the
    // rfTemp bit.
    if (IsPresent(L.DewPoint) && !(swr && DewPointRejected(f))) temp.Add(L.DewPoint);
    if (IsPresent(L.Height) && counts(rfHeight))
      hd.Add(L.Height - StandardAtmosphereHeight(L.Pressure));
    if (BothWindValues(L) && counts(rfWind)) {
      dir.Add(L.WindDir);
      speed.Add(L.WindSpeed);
    }
    if (q.HasTrajectory && BothPositionValues(L) && counts(rfPosition)) {
      lon.Add(L.LonShift);
      lat.Add(L.LatShift);
    }
  }

  tExtents e;
  // Pressure: a sixtieth of room at each end, within the axis limits.
  tRange& pr = e.Pressure;
  // E.g. pressures 100..1000 give {98.33, 1016.67}. With no usable pressure, p's inverted start
  // values keep Max < Min here.
  pr = {std::max(p.Min * 59 / 60, kPressureAxisMin), std::min(p.Max * 61 / 60, kPressureAxisMax)};
  if (pr.Max < pr.Min && swr)  // nothing usable left: fall back to every level
    pr = {std::max(pAll.Min, kPressureAxisMin), std::min(pAll.Max, kPressureAxisMax)};
  if (pr.Max < pr.Min) pr = {kPressureAxisMin, kPressureAxisMax};
  // Too narrow in absolute or relative terms gets ±2.5 %: 500..510 has relative width 10*2/1010 ≈
  // 0.02, so it becomes {487.5, 522.75}.
  if (pr.Width() < 0.05 || pr.Width() * 2 / (pr.Max + pr.Min) < 0.05)
    pr = {pr.Min * 0.975, pr.Max * 1.025};

  e.Temp = temp.Range();
  e.HeightDev = hd.Range();
  e.WindDir = dir.Range();
  e.WindSpeed = speed.Range();
  if (q.HasTrajectory) {
    e.Lon = lon.Range();
    e.Lat = lat.Range();
  }
  struct tItem {
    tRange* R;
    tLimit L;
    const tRange* Full;
    bool Shift;
  };
  // Full ranges apply only to a selection; a selection without q.Full falls back to the fixed
  // limits.
  const tExtents* full = q.SelectionOnly ? q.Full : nullptr;
  std::vector<tItem> items = {
      {&e.Temp, kTempLimit, full ? &full->Temp : nullptr, false},
      {&e.HeightDev, kHeightDevLimit, full ? &full->HeightDev : nullptr, false},
      {&e.WindDir, kDirLimit, full ? &full->WindDir : nullptr, false},
      {&e.WindSpeed, kSpeedLimit, full ? &full->WindSpeed : nullptr, false}};
  if (q.HasTrajectory) {
    items.push_back({&e.Lon, kLonLimit, full ? &full->Lon : nullptr, true});
    items.push_back({&e.Lat, kLatLimit, full ? &full->Lat : nullptr, true});
  }
  auto limit = [&](tItem& it) {
    if (!it.Full) {
      LimitToFixed(*it.R, it.L);
    } else if (it.Shift) {
      // The track's shifts keep the fixed limits even for the selection.
      if (it.R->Max < it.R->Min) *it.R = *it.Full;
      LimitToFixed(*it.R, it.L);
    } else {
      LimitToFull(*it.R, *it.Full);
    }
  };
  // The second limit pulls the margin back inside the bounds, and the last widen restores the
  // minimum width even past them. Temperatures 49..50 go 48.5..50.5, then 47..52, then are cut to
  // 47..50, and end at 46..51.
  for (tItem& it : items) {
    limit(it);
    it.R->Min -= it.L.Margin;
    it.R->Max += it.L.Margin;
    WidenTo(*it.R, it.L.MinWidth);
    limit(it);
    WidenTo(*it.R, it.L.MinWidth);
  }
  return e;
}

// No standard labels from 1000 hPa up. Below 10 hPa they are used when b > 30. Otherwise at least
// two standard levels must lie in [a, b).
bool UseStandardLevelLabels(double a, double b) {
  if (a >= 1000) return false;
  if (a < 10) return b > 30;
  int n = 0;
  for (double p : kStandardLevels)
    if (a <= p && p < b) ++n;
  return n >= 2;
}

tPressureLabels ChoosePressureLabels(double a, double b) {
  if (UseStandardLevelLabels(a, b)) return {true, 0};
  const double w = b - a;
  // E.g. a width of 250 gives 100, a width of 50 gives 10, and a width of 10 gives 1.
  return {false, w > 200 ? 100.0 : w > 10 ? 10.0 : 1.0};
}
