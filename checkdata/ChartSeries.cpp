/*
 * Turns the ascent's levels and the working reject flags into the check charts' series, one point
 * per level in each. It later recolours single levels, or the whole track, when flags or the
 * selection change. Colours come from PointColour by series kind and rejection, and on the track
 * by selection as well. Missing values become Missing points in the series colour, and recolouring
 * leaves those alone.
 */
#include "checkdata/ChartSeries.h"

#include "checkdata/StandardAtmosphere.h"
#include "checkdata/WindProfileSeries.h"

namespace {

tChartSeries MakeSeries(TSeriesKind kind, const char* title, tRGB colour, size_t n) {
  tChartSeries s;
  s.Kind = kind;
  s.Title = title;
  s.Colour = colour;
  s.Points.reserve(n);
  return s;
}

// Rejection and colour both follow from the series kind and the level's flags.
tChartPoint Point(TSeriesKind kind, double x, double y, uint8_t flags, bool selected = false) {
  tChartPoint pt{x, y};
  pt.Rejected = SeriesItemRejected(kind, flags);
  pt.Selected = selected;
  pt.Colour = PointColour(kind, pt.Rejected, selected);
  return pt;
}

// A gap keeps the series' own colour and is never marked rejected or selected.
tChartPoint MissingPoint(const tChartSeries& s, double x, double y) {
  tChartPoint pt{x, y, true};
  pt.Colour = s.Colour;
  return pt;
}

void Recolour(tChartPoint& pt, TSeriesKind kind, uint8_t flags, bool selected) {
  if (pt.Missing) return;
  pt.Rejected = SeriesItemRejected(kind, flags);
  pt.Selected = selected;
  pt.Colour = PointColour(kind, pt.Rejected, selected);
}

}  // namespace

std::string MarkTipText(const std::string& tip) {
  // Only the first four characters are compared, so any tip beginning with -999 is hidden; shorter
  // tips are returned as they are.
  return tip.compare(0, 4, "-999") == 0 ? std::string() : tip;
}

bool SeriesItemRejected(TSeriesKind kind, uint8_t flags) {
  // Dew point is judged by DewPointRejected rather than by one bit, and both wind series share the
  // wind bit.
  switch (kind) {
    case TSeriesKind::T: return flags & rfTemp;
    case TSeriesKind::Td: return DewPointRejected(flags);
    case TSeriesKind::dH: return flags & rfHeight;
    case TSeriesKind::V:
    case TSeriesKind::D: return flags & rfWind;
    case TSeriesKind::XY: return flags & rfPosition;
  }
  return false;
}

tRGB PointColour(TSeriesKind kind, bool rejected, bool selected) {
  switch (kind) {
    case TSeriesKind::T: return rejected ? clr::Blue : clr::Red;
    case TSeriesKind::Td: return rejected ? clr::Teal : clr::Fuchsia;
    case TSeriesKind::dH: return rejected ? clr::Lime : clr::Brown;
    case TSeriesKind::V: return rejected ? clr::Fuchsia : clr::Blue;
    case TSeriesKind::D: return rejected ? clr::Green : clr::Purple;
    case TSeriesKind::XY:
      // Only the track shows the selection. It uses four colours: red or lime when rejected, cyan
      // or dark blue when not.
      if (rejected) return selected ? clr::Red : clr::Lime;
      return selected ? clr::Cyan : clr::DarkBlue;
  }
  return {};
}

tCheckCharts FillCharts(const TUAMessage& message, const tFlagRejArr& flags) {
  const size_t n = message.Profile.LevelCount;
  tCheckCharts c;
  c.T = MakeSeries(TSeriesKind::T, "T", clr::Red, n);
  c.Td = MakeSeries(TSeriesKind::Td, "Td", clr::Fuchsia, n);
  c.dH = MakeSeries(TSeriesKind::dH, "dH", clr::Brown, n);
  c.V = MakeSeries(TSeriesKind::V, "f", clr::Blue, n);
  c.D = MakeSeries(TSeriesKind::D, "D", clr::Purple, n);
  c.XY = MakeSeries(TSeriesKind::XY, "XY", clr::DarkBlue, n);
  tWindProfileSeries dLine;
  for (size_t i = 0; i < n; ++i) {
    const tAscentLevel& L = message.Profile.Levels[i];
    // Levels past the end of the flag array count as unflagged.
    const uint8_t f = i < flags.size() ? flags[i] : 0;
    const double p = L.Pressure;
    // A level without pressure still gets one point in every series so that point indices stay
    // level numbers. The pressure charts place it at X -999, the track at the origin.
    if (IsMissing(p)) {
      for (tChartSeries* s : {&c.T, &c.Td, &c.dH, &c.V, &c.D})
        s->Points.push_back(MissingPoint(*s, kMissingPointX, 0));
      c.XY.Points.push_back(MissingPoint(c.XY, 0, 0));
      continue;
    }
    c.T.Points.push_back(IsMissing(L.Temp) ? MissingPoint(c.T, kMissingPointX, p)
                                           : Point(TSeriesKind::T, L.Temp, p, f));
    c.Td.Points.push_back(IsMissing(L.DewPoint) ? MissingPoint(c.Td, kMissingPointX, p)
                                                : Point(TSeriesKind::Td, L.DewPoint, p, f));
    c.dH.Points.push_back(
        IsMissing(L.Height) ? MissingPoint(c.dH, kMissingPointX, p)
                            : Point(TSeriesKind::dH, L.Height - StandardAtmosphereHeight(p), p, f));
    // Direction and speed go in or out together, and only levels with both feed the direction
    // line.
    if (!BothWindValues(L)) {
      c.D.Points.push_back(MissingPoint(c.D, kMissingPointX, p));
      c.V.Points.push_back(MissingPoint(c.V, kMissingPointX, p));
    } else {
      c.D.Points.push_back(Point(TSeriesKind::D, L.WindDir, p, f));
      c.V.Points.push_back(Point(TSeriesKind::V, L.WindSpeed, p, f));
      dLine.AddPoint(L.WindDir, p);
    }
    if (!BothPositionValues(L)) {
      c.XY.Points.push_back(MissingPoint(c.XY, 0, 0));
    } else {
      c.HasTrajectory = true;
      c.XY.Points.push_back(Point(TSeriesKind::XY, L.LonShift, L.LatShift, f));
    }
  }
  c.DLine = dLine.TakePoints();
  // A track without a single located level is emptied, so later recolouring finds no track points
  // to touch.
  if (!c.HasTrajectory) c.XY.Points.clear();
  return c;
}

void RecolourLevels(tCheckCharts& c, const tFlagRejArr& flags, int first, int last, int selFirst,
                    int selLast) {
  // A negative first means no levels are selected, so nothing is recoloured.
  if (first < 0) return;
  for (int i = first; i <= last && i < static_cast<int>(flags.size()); ++i) {
    const uint8_t f = flags[i];
    const size_t k = static_cast<size_t>(i);
    // The pressure series all hold one point per level, so checking T covers the others. The track
    // is checked on its own because it may be empty.
    if (k < c.T.Points.size()) {
      // The pressure charts never show selection, hence false.
      Recolour(c.T.Points[k], TSeriesKind::T, f, false);
      Recolour(c.Td.Points[k], TSeriesKind::Td, f, false);
      Recolour(c.dH.Points[k], TSeriesKind::dH, f, false);
      Recolour(c.V.Points[k], TSeriesKind::V, f, false);
      Recolour(c.D.Points[k], TSeriesKind::D, f, false);
    }
    if (k < c.XY.Points.size())
      Recolour(c.XY.Points[k], TSeriesKind::XY, f, i >= selFirst && i <= selLast);
  }
}

void RecolourTrack(tCheckCharts& c, const tFlagRejArr& flags, int selFirst, int selLast) {
  for (size_t k = 0; k < c.XY.Points.size() && k < flags.size(); ++k) {
    const int i = static_cast<int>(k);
    // A negative selFirst marks no selection, so every track point is coloured as unselected.
    Recolour(c.XY.Points[k], TSeriesKind::XY, flags[k],
             selFirst >= 0 && i >= selFirst && i <= selLast);
  }
}
