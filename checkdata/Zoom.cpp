/*
 * Holds the rules that chart zooms and scrolls go through. ZoomPressureRange widens and shifts a
 * rubber-band pressure range. DataRangeInPressure collects a series' horizontal extent inside that
 * range, and FitAxis turns the extent into an axis; ZoomTH and ZoomDV apply these by the mode that
 * HorizontalZoomFor picks. TrackZoomAcceptable and ScrollAllowed are limits for the caller to
 * check.
 */
#include "checkdata/Zoom.h"

#include <algorithm>

namespace {

bool NarrowerThanFivePercent(const tRange& r, double tolerance = 0) {
  const double c = (r.Min + r.Max) / 2;
  // Example: 500..510 has centre 505 and width 10, which is under 5 % (25.25), so it counts as
  // narrower.
  return r.Width() < 0.05 * c * (1 - tolerance);
}

}  // namespace

std::optional<tRange> ZoomPressureRange(tRange r, const tRange& full) {
  if (NarrowerThanFivePercent(r)) {
    const double c = (r.Min + r.Max) / 2;
    // Widened symmetrically to exactly 5 % of the centre; 500..510 becomes 492.375..517.625.
    r = {c - 0.025 * c, c + 0.025 * c};
  }
  const double w = r.Width();
  if (r.Max > full.Max) r = {full.Max - w, full.Max};
  // The min keeps Max inside the full range when the width exceeds it.
  if (r.Min < full.Min) r = {full.Min, std::min(full.Min + w, full.Max)};
  // The widening above gives exactly 5 % but for rounding; only a range that
  // had to move up the axis (where 5 % of the new centre is more) is refused.
  if (NarrowerThanFivePercent(r, 1e-9)) return std::nullopt;
  return r;
}

THorizontalZoom HorizontalZoomFor(bool alt, bool shift) {
  // Alt wins over Shift when both are held.
  if (alt) return THorizontalZoom::Keep;
  if (shift) return THorizontalZoom::Full;
  return THorizontalZoom::Fit;
}

std::optional<tRange> DataRangeInPressure(const tChartSeries& s, const tRange& pressure,
                                          bool withoutRejected) {
  // A tolerance of 0.01 % at each end: a range ending at 1000 hPa takes points up to 1000.1.
  const double lo = pressure.Min * 0.9999, hi = pressure.Max * 1.0001;
  bool any = false;
  // The start values are overwritten by the first point taken; any tells whether there was one.
  tRange r{1e9, -1e9};
  for (const tChartPoint& pt : s.Points) {
    if (pt.Missing || pt.Y < lo || pt.Y > hi) continue;
    if (withoutRejected && pt.Rejected) continue;
    any = true;
    r.Min = std::min(r.Min, pt.X);
    r.Max = std::max(r.Max, pt.X);
  }
  if (!any) return std::nullopt;
  return r;
}

tRange FitAxis(const tRange& current, const std::optional<tRange>& data, const tAxisFit& f) {
  if (!data) return current;
  // Example with kFitTemp: data -3..-2 gets margins to -3.5..-1.5; that is narrower than 5, so it
  // is re-centred on -2.5 as -5..0.
  tRange r{std::max(data->Min - f.Margin, f.Low), std::min(data->Max + f.Margin, f.High)};
  if (r.Width() < f.MinWidth) {
    const double c = (r.Min + r.Max) / 2;
    r = {c - f.MinWidth / 2, c + f.MinWidth / 2};
    // Example near the limit: data 48..49 becomes 47.5..49.5, then 46..51, then is shifted back to
    // 45..50.
    if (r.Min < f.Low) r = {f.Low, f.Low + f.MinWidth};
    if (r.Max > f.High) r = {f.High - f.MinWidth, f.High};
  }
  return r;
}

tTHView ZoomTH(const tCheckCharts& c, const tRange& pressure, const tTHView& zoomed,
               const tExtents& full, THorizontalZoom mode, bool withoutRejected) {
  // Pressure always takes the new range; in Keep mode both horizontal axes stay as the chart's own
  // zoom gave them.
  tTHView v{pressure, zoomed.Temp, zoomed.HeightDev};
  if (mode == THorizontalZoom::Full) {
    v.Temp = full.Temp;
    v.HeightDev = full.HeightDev;
  } else if (mode == THorizontalZoom::Fit) {
    // Temperature sets the axis; of the dew point only its minimum counts,
    // because the dew point lies left of the temperature.
    std::optional<tRange> t = DataRangeInPressure(c.T, pressure, withoutRejected);
    const std::optional<tRange> td = DataRangeInPressure(c.Td, pressure, withoutRejected);
    if (t && td) t->Min = std::min(t->Min, td->Min);
    // Without temperature points the dew point's range alone fits the axis; with neither, the axis
    // keeps zoomed.Temp.
    if (!t) t = td;
    v.Temp = FitAxis(zoomed.Temp, t, kFitTemp);
    v.HeightDev = FitAxis(zoomed.HeightDev, DataRangeInPressure(c.dH, pressure, withoutRejected),
                          kFitHeightDev);
  }
  return v;
}

tDVView ZoomDV(const tCheckCharts& c, const tRange& pressure, const tDVView& zoomed,
               const tExtents& full, THorizontalZoom mode, bool withoutRejected) {
  tDVView v{pressure, zoomed.WindDir, zoomed.WindSpeed};
  if (mode == THorizontalZoom::Full) {
    v.WindDir = full.WindDir;
    v.WindSpeed = full.WindSpeed;
  } else if (mode == THorizontalZoom::Fit) {
    v.WindDir =
        FitAxis(zoomed.WindDir, DataRangeInPressure(c.D, pressure, withoutRejected), kFitWindDir);
    v.WindSpeed = FitAxis(zoomed.WindSpeed, DataRangeInPressure(c.V, pressure, withoutRejected),
                          kFitWindSpeed);
  }
  return v;
}

bool TrackZoomAcceptable(const tXYView& v) {
  return v.Lon.Width() >= kMinTrackSpan && v.Lat.Width() >= kMinTrackSpan;
}

bool ScrollAllowed(const tRange& r, const tRange& full) {
  return r.Min >= full.Min && r.Max <= full.Max;
}
