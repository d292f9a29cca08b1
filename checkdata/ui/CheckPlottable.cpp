/*
 * Draws one check series straight from the points vector it was given, reading that vector again
 * at every repaint. draw either fills squares, batched by colour, or draws a polyline clipped to
 * the plot, and the range getters let the axes rescale over the same points. PixelOf rounds a
 * point to the pixel its square covers, and PointAt measures from that same pixel, so a hit lands
 * where the square is painted. Points marked Missing are skipped by drawing, by ranges and by hit
 * tests.
 */
#include "checkdata/ui/CheckPlottable.h"

#include <algorithm>
#include <limits>

#include "checkdata/ui/SuspectFrame.h"

namespace {

// Liang-Barsky: cuts the segment a-b to rect; false when nothing is left.
// Deep zooms put points far outside the plot, where the raster engine would
// struggle with the coordinates.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& rect) {
  // t0 and t1 are the parameters along a-b (0 at a, 1 at b) of the part kept so far; each edge
  // raises t0 where the segment enters and lowers t1 where it leaves.
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  // Each edge (left, right, top, bottom) pairs a direction with a distance; e.g. a at x=-10,
  // rect.left 0 and dx 20 give p=-20, q=-10, t=0.5, so a moves to x=0.
  const double q[4] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(),
                       rect.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this edge lies wholly inside it when q >= 0 and wholly outside
    // otherwise.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // Both ends are computed from the unclipped start, because a is overwritten first.
  const QPointF start = a;
  a = start + QPointF(dx, dy) * t0;
  b = start + QPointF(dx, dy) * t1;
  return true;
}

// The range of one coordinate over the drawn points.
QCPRange RangeOf(const std::vector<tChartPoint>& points, double tChartPoint::*coordinate,
                 QCP::SignDomain domain, bool& found) {
  // Starts inverted so the first counted point sets both ends; when no point counts, found stays
  // false and the caller must ignore r.
  QCPRange r(std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest());
  found = false;
  for (const tChartPoint& pt : points) {
    const double v = pt.*coordinate;
    // A logarithmic axis asks for one sign only; points of the other sign, or zero, cannot be
    // plotted there and are left out.
    if (pt.Missing || (domain == QCP::sdPositive && v <= 0) ||
        (domain == QCP::sdNegative && v >= 0))
      continue;
    r.lower = std::min(r.lower, v);
    r.upper = std::max(r.upper, v);
    found = true;
  }
  return r;
}

}  // namespace

TCheckPlottable::TCheckPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis,
                                 const std::vector<tChartPoint>& points, TStyle style,
                                 const QColor& colour)
    : QCPAbstractPlottable(keyAxis, valueAxis), points_(&points), style_(style) {
  // Pen width 0 is a cosmetic one-pixel pen; only the line styles draw with it.
  setPen(QPen(colour, 0));
  setBrush(Qt::NoBrush);
  setSelectable(QCP::stNone);
  // Squares exactly on pixels, in exactly their colours.
  setAntialiased(false);
  setAntialiasedFill(false);
}

QPoint TCheckPlottable::PixelOf(size_t i) const {
  const tChartPoint& pt = (*points_)[i];
  return QPoint(qRound(mKeyAxis->coordToPixel(pt.X)), qRound(mValueAxis->coordToPixel(pt.Y)));
}

int TCheckPlottable::PointAt(const QPointF& pos, double radius) const {
  int best = -1;
  // Squared distances avoid a square root; with <=, the later of two equally near points wins.
  double bestDistance = radius * radius;
  for (size_t i = 0; i < points_->size(); ++i) {
    if ((*points_)[i].Missing) continue;
    // PixelOf rounds, so the distance is measured from the square's pixel, not from the exact
    // coordinate.
    const QPointF d = QPointF(PixelOf(i)) - pos;
    const double distance = d.x() * d.x() + d.y() * d.y();
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

QCPRange TCheckPlottable::getKeyRange(bool& foundRange, QCP::SignDomain domain) const {
  return RangeOf(*points_, &tChartPoint::X, domain, foundRange);
}

QCPRange TCheckPlottable::getValueRange(bool& foundRange, QCP::SignDomain domain,
                                        const QCPRange&) const {
  return RangeOf(*points_, &tChartPoint::Y, domain, foundRange);
}

void TCheckPlottable::draw(QCPPainter* painter) {
  // Without both axes there is no pixel mapping, and an empty series has nothing to draw.
  if (!mKeyAxis || !mValueAxis || points_->empty()) return;
  if (style_ == TStyle::Points) DrawPoints(painter);
  else DrawLine(painter);
}

void TCheckPlottable::DrawPoints(QCPPainter* painter) const {
  // One batch of squares per colour; a series has two or three colours.
  struct tBatch {
    tRGB Colour;
    QVector<QRect> Squares;
  };
  std::vector<tBatch> batches;
  QVector<QRect> frames;
  // Grown by one point size on each side so a square whose centre is just outside the clip still
  // paints its visible part.
  const QRect visible = clipRect().adjusted(-pointSize_, -pointSize_, pointSize_, pointSize_);
  // back centres the square: with size 2 it is 1 and the square covers at-1..at; with size 3 it
  // covers at-1..at+1, always including at.
  const int back = pointSize_ / 2;
  for (size_t i = 0; i < points_->size(); ++i) {
    const tChartPoint& pt = (*points_)[i];
    if (pt.Missing) continue;
    const QPoint at = PixelOf(i);
    if (!visible.contains(at)) continue;
    // A linear search is enough, as a series has only a few colours.
    auto batch = std::find_if(batches.begin(), batches.end(),
                              [&](const tBatch& b) { return b.Colour == pt.Colour; });
    if (batch == batches.end()) batch = batches.insert(batches.end(), tBatch{pt.Colour, {}});
    batch->Squares.push_back(QRect(at.x() - back, at.y() - back, pointSize_, pointSize_));
    if (pt.Suspect)
      frames.push_back(QRect(at.x() - back - 3, at.y() - back - 3, pointSize_ + 5, pointSize_ + 5));
  }
  // Squares are filled without an outline so each shows exactly its colour.
  painter->setPen(Qt::NoPen);
  for (const tBatch& b : batches) {
    painter->setBrush(QColor(b.Colour.R, b.Colour.G, b.Colour.B));
    painter->drawRects(b.Squares);
  }
  // A finding of the quality checks: a frame around the point.
  if (!frames.isEmpty()) {
    painter->setPen(QPen(SuspectFrameColour(), 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawRects(frames);
  }
}

void TCheckPlottable::DrawLine(QCPPainter* painter) const {
  // Grown by 2 pixels so lines ending at the plot edge are not cut short by rounding.
  const QRectF visible = QRectF(clipRect()).adjusted(-2, -2, 2, 2);
  QVector<QLineF> segments;
  // Consecutive pairs give at most one segment per point, so this reserve is enough.
  segments.reserve(static_cast<int>(points_->size()));
  bool hasLast = false;
  QPointF last;
  for (const tChartPoint& pt : *points_) {
    if (pt.Missing) {
      // The direction line stops here; the others pass over the gap.
      if (style_ == TStyle::BrokenLine) hasLast = false;
      continue;
    }
    const QPointF at(mKeyAxis->coordToPixel(pt.X), mValueAxis->coordToPixel(pt.Y));
    if (hasLast) {
      QPointF a = last, b = at;
      // A segment wholly outside the plot is dropped; the rest is cut to it.
      if (ClipSegment(a, b, visible)) segments.push_back(QLineF(a, b));
    }
    last = at;
    hasLast = true;
  }
  // mPen carries the colour given to the constructor.
  painter->setPen(mPen);
  painter->setBrush(Qt::NoBrush);
  painter->drawLines(segments);
}
