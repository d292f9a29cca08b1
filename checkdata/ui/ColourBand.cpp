/*
 * Builds a band from three items on a shared bands layer: a filled rectangle and two dotted edge
 * lines, each spanning the plot's width and placed by pressure on the vertical axis. SetPressures
 * moves all three together, and the header's getters read the pressures back from the edges.
 */
#include "checkdata/ui/ColourBand.h"

const QColor TColourBand::kEdgeColour(128, 0, 255);

namespace {

// Created by the first band on a plot and reused by any later band there.
const char* const kBandLayer = "bands";

// Across the whole plot (x as a fraction of its width), at a pressure.
void Anchor(QCPItemPosition* position, QCPAxis* pressureAxis) {
  QCPAxisRect* rect = pressureAxis->axisRect();
  // The bottom axis is needed only to satisfy the position; x is a ratio of the axis rect, 0 at
  // the left edge and 1 at the right.
  position->setAxes(rect->axis(QCPAxis::atBottom), pressureAxis);
  position->setAxisRect(rect);
  position->setTypeX(QCPItemPosition::ptAxisRectRatio);
  position->setTypeY(QCPItemPosition::ptPlotCoords);
}

}  // namespace

TColourBand::TColourBand(QCustomPlot* plot, QCPAxis* pressureAxis, const QColor& fill) {
  // Its own layer right above the background: under the grid and the series.
  if (!plot->layer(kBandLayer))
    plot->addLayer(kBandLayer, plot->layer("background"), QCustomPlot::limAbove);
  body_ = new QCPItemRect(plot);
  body_->setLayer(kBandLayer);
  body_->setPen(Qt::NoPen);
  body_->setBrush(fill);
  body_->setSelectable(false);
  Anchor(body_->topLeft, pressureAxis);
  Anchor(body_->bottomRight, pressureAxis);
  startEdge_ = Edge(plot, pressureAxis);
  endEdge_ = Edge(plot, pressureAxis);
}

QCPItemLine* TColourBand::Edge(QCustomPlot* plot, QCPAxis* pressureAxis) {
  auto* edge = new QCPItemLine(plot);
  edge->setLayer(kBandLayer);
  edge->setPen(QPen(kEdgeColour, 1, Qt::DotLine));
  edge->setSelectable(false);
  Anchor(edge->start, pressureAxis);
  Anchor(edge->end, pressureAxis);
  return edge;
}

void TColourBand::SetPressures(double start, double end) {
  // The edges keep start and end as given, which is what StartPressure and EndPressure return.
  body_->topLeft->setCoords(0, end);
  body_->bottomRight->setCoords(1, start);
  startEdge_->start->setCoords(0, start);
  startEdge_->end->setCoords(1, start);
  endEdge_->start->setCoords(0, end);
  endEdge_->end->setCoords(1, end);
}
