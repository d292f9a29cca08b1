#pragma once
// The colour band of a pressure chart: the layer between two pressures filled
// with the band's colour behind the grid and the series, its two edges
// dotted violet lines across the plot.
#include <qcustomplot.h>

class TColourBand {
 public:
  TColourBand(QCustomPlot* plot, QCPAxis* pressureAxis, const QColor& fill);
  void SetPressures(double start, double end);
  QColor Fill() const { return body_->brush().color(); }
  double StartPressure() const { return startEdge_->start->coords().y(); }
  double EndPressure() const { return endEdge_->start->coords().y(); }

  static const QColor kEdgeColour;

 private:
  QCPItemLine* Edge(QCustomPlot* plot, QCPAxis* pressureAxis);

  QCPItemRect* body_;
  QCPItemLine* startEdge_;
  QCPItemLine* endEdge_;
};
