#pragma once
// The series of the three check charts as data: one point per level in every
// point series (point i is level i), coloured by the level's flags, and the
// wind-direction line.  The window only draws what this holds.
#include <string>
#include <vector>

#include "checkdata/ChartPoint.h"
#include "model/UAMessage.h"

namespace clr {
constexpr tRGB Red{255, 0, 0}, Blue{0, 0, 255}, Fuchsia{255, 0, 255}, Teal{0, 128, 128},
    Brown{128, 64, 0}, Lime{0, 255, 0}, Purple{128, 0, 128}, Green{0, 128, 0}, DarkBlue{0, 0, 160},
    Cyan{0, 255, 255};
}

enum class TSeriesKind { T, Td, dH, V, D, XY };

struct tChartSeries {
  TSeriesKind Kind = TSeriesKind::T;
  std::string Title;
  tRGB Colour{};
  std::vector<tChartPoint> Points;
};

struct tCheckCharts {
  tChartSeries T, Td, dH, V, D, XY;
  // fslDSeries: the direction line, split where it crosses north.
  std::vector<tChartPoint> DLine;
  bool HasTrajectory = false;
};

// The X value of a missing point on the pressure charts.
constexpr double kMissingPointX = -999.0;

// The tip shown over a point: none for a missing point, whose tip would
// start with its placeholder value -999.
std::string MarkTipText(const std::string& tip);

// Whether the flags reject the item a series shows.
bool SeriesItemRejected(TSeriesKind kind, uint8_t flags);
// The colour of a point of that series.
tRGB PointColour(TSeriesKind kind, bool rejected, bool selected);

// Builds every series from the levels and the working flags.  A level
// without pressure gets missing points, so that point numbers stay level
// numbers.  Track points are coloured as not selected.
tCheckCharts FillCharts(const TUAMessage& message, const tFlagRejArr& flags);

// Recolours the points of levels first..last after a flag change; selFirst..
// selLast is the selection (the track marks it).
void RecolourLevels(tCheckCharts& charts, const tFlagRejArr& flags, int first, int last,
                    int selFirst, int selLast);
// Recolours every track point by flags and selection.
void RecolourTrack(tCheckCharts& charts, const tFlagRejArr& flags, int selFirst, int selLast);
