#pragma once
// The rules of zooming the check charts: how deep the pressure axis may go,
// how the horizontal axes follow it, and when a scroll is allowed.
#include <optional>

#include "checkdata/ChartSeries.h"
#include "checkdata/Extents.h"

// The pressure range of a zoom on the TH or DV chart: widened to 5 % of its
// centre when narrower, held inside the full range without changing width.
// Empty when it is still too narrow (the chart beeps and returns to its last
// view).
std::optional<tRange> ZoomPressureRange(tRange view, const tRange& full);

// How the horizontal axes follow a pressure zoom.
enum class THorizontalZoom {
  Keep,  // Alt held: the ranges the rubber band gave
  Full,  // Shift held: the full extents
  Fit,   // otherwise: fitted to the data inside the new pressure range
};
THorizontalZoom HorizontalZoomFor(bool alt, bool shift);

// Fitting rule of one horizontal axis.
struct tAxisFit {
  double Margin, MinWidth, Low, High;
};
constexpr tAxisFit kFitTemp{0.5, 5, -110, 50};
constexpr tAxisFit kFitHeightDev{5, 25, -8000, 8000};
constexpr tAxisFit kFitWindDir{2.6, 10, 0, 360};
constexpr tAxisFit kFitWindSpeed{0.5, 5, 0, 130};

// The data range of a series' points whose pressure (Y) lies in the zoomed
// range (with a hair of tolerance); rejected points are left out when asked.
// Empty (nullopt) when no point falls inside.
std::optional<tRange> DataRangeInPressure(const tChartSeries& series, const tRange& pressure,
                                          bool withoutRejected);
// An axis fitted to a data range: margins, cut to the limits, widened to the
// minimum width and shifted back inside the limits.  Without data the axis
// keeps its range.
tRange FitAxis(const tRange& current, const std::optional<tRange>& data, const tAxisFit& fit);

// The TH chart after a zoom to `pressure`: its bottom (temperature) and top
// (height deviation) axes by the mode.  `zoomed` is what the chart's own zoom
// gave the horizontal axes.
tTHView ZoomTH(const tCheckCharts& charts, const tRange& pressure, const tTHView& zoomed,
               const tExtents& full, THorizontalZoom mode, bool withoutRejected);
// The same for the DV chart: top (direction) and bottom (speed).
tDVView ZoomDV(const tCheckCharts& charts, const tRange& pressure, const tDVView& zoomed,
               const tExtents& full, THorizontalZoom mode, bool withoutRejected);

// A zoom of the track chart is refused when either axis spans less than this.
constexpr double kMinTrackSpan = 0.02;
bool TrackZoomAcceptable(const tXYView& view);

// A scroll is allowed while the axis stays inside its full extent.
bool ScrollAllowed(const tRange& newRange, const tRange& full);
