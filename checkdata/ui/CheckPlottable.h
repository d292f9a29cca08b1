#pragma once
// One series of a check chart, drawn straight from the check's own points:
// either the points, each a small square in its own colour, or the line
// through them.  Drawing the points is one pass that sorts them into one
// batch per colour, so 3 000 points with their rejection colours cost a few
// fills, and a recolour is only a repaint: nothing is copied.  Point i is
// level i, so a hit answers the level.
#include <qcustomplot.h>

#include <vector>

#include "checkdata/ChartPoint.h"

class TCheckPlottable : public QCPAbstractPlottable {
 public:
  enum class TStyle {
    Points,      // squares without outline, each in its point's colour
    Line,        // a line in the series colour that passes over missing points
    BrokenLine,  // a line that stops at missing points (the wind direction)
  };
  // points must outlive the plottable; they are read at every repaint.
  TCheckPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis, const std::vector<tChartPoint>& points,
                  TStyle style, const QColor& colour);

  // Edge of a point's square, pixels.
  void SetPointSize(int pixels) { pointSize_ = pixels; }
  int PointSize() const { return pointSize_; }
  const std::vector<tChartPoint>& Points() const { return *points_; }
  // Where point i is drawn (the pixel its square always covers).
  QPoint PixelOf(size_t i) const;
  // The nearest drawn point within radius pixels of pos, or -1.
  int PointAt(const QPointF& pos, double radius) const;

  // The chart does its own hit testing (PointAt); plottables are not selectable.
  double selectTest(const QPointF&, bool, QVariant* = nullptr) const override { return -1; }
  QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
  QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                         const QCPRange& inKeyRange = QCPRange()) const override;

 protected:
  void draw(QCPPainter* painter) override;
  void drawLegendIcon(QCPPainter*, const QRectF&) const override {}

 private:
  void DrawPoints(QCPPainter* painter) const;
  void DrawLine(QCPPainter* painter) const;

  const std::vector<tChartPoint>* points_;
  TStyle style_;
  int pointSize_ = 2;
};
