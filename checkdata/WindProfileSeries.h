#pragma once
// The wind-direction line of the wind chart.  Directions wrap at north, so a
// line from 350 to 10 degrees must not stroke across the whole chart: it
// leaves at one edge and re-enters at the other at the pressure where it
// crosses north.
#include <vector>

#include "checkdata/ChartPoint.h"

class tWindProfileSeries {
 public:
  // Adds the point (direction, pressure), preceded by the edge points of a
  // north crossing when the direction jumps by more than 180 degrees.
  void AddPoint(double direction, double pressure);
  const std::vector<tChartPoint>& Points() const { return points_; }
  std::vector<tChartPoint> TakePoints() { return std::move(points_); }

 private:
  std::vector<tChartPoint> points_;
  bool hasLast_ = false;
  double lastD_ = 0, lastP_ = 0;
};
