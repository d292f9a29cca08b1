/*
 * A QCustomPlot widget for one check chart. It passes its mouse work to the presenter check_ and
 * emits Changed after anything that may alter the views. A press records its position and picks a
 * drag kind in drag_: the right button scrolls against the ranges saved in pressRanges_, a plain
 * left press on a band moves the band, and any other left press draws a rubber band. The release
 * then ends the band move, zooms, undoes a zoom or counts as a click. Series added through
 * AddPoints are kept for hit testing, point sizing and the hover tip, whose decimals come from
 * SetUpAxis. Render replots at once when the chart is shown, else on its next show.
 */
#include "checkdata/ui/CheckChartView.h"

#include <QApplication>
#include <QLabel>
#include <QRubberBand>
#include <algorithm>
#include <cmath>

#include "checkdata/ui/CheckAxisTicker.h"
#include "checkdata/ui/CheckPlottable.h"
#include "ui/QtText.h"

namespace {

QColor ToQColor(const tRGB& c) { return QColor(c.R, c.G, c.B); }

// The rectangle with corners a and b (QRect::normalized would move its
// edges by a pixel).
QRect Spanned(const QPoint& a, const QPoint& b) {
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

}  // namespace

TCheckChartView::TCheckChartView(TCheckDataPresenter& check, TCheckChart number,
                                 const QColor& background, QWidget* parent)
    : QCustomPlot(parent), check_(check), number_(number) {
  setMinimumSize(250, 250);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setBackground(background);
  setAutoAddPlottableToLegend(false);
  legend->setVisible(false);
  // Only the axes a chart uses are shown; no frame around the plot.
  for (QCPAxis* axis : axisRect()->axes()) axis->setVisible(false);

  // The hover tip is a plain child label, hidden until ShowTipAt places it.
  ctlMarkTips = new QLabel(this);
  ctlMarkTips->setObjectName("ctlMarkTips");
  ctlMarkTips->setStyleSheet(
      "QLabel { background: rgb(255,255,225); color: black; border: 1px solid black; "
      "padding: 1px 3px; }");
  ctlMarkTips->hide();
  rubber_ = new QRubberBand(QRubberBand::Rectangle, this);
}

// --- building -------------------------------------------------------------------

void TCheckChartView::AddLine(QCPAxis* key, QCPAxis* value, const std::vector<tChartPoint>& points,
                              bool brokenAtGaps, const tRGB& colour) {
  // Lines are not added to pointSeries_, so they are neither hit-tested nor resized by Render.
  new TCheckPlottable(
      key, value, points,
      brokenAtGaps ? TCheckPlottable::TStyle::BrokenLine : TCheckPlottable::TStyle::Line,
      ToQColor(colour));
}

void TCheckChartView::AddPoints(QCPAxis* key, QCPAxis* value, const tChartSeries& series) {
  // Kept in pointSeries_ for PointNear and for the point size that Render sets.
  pointSeries_.push_back(new TCheckPlottable(
      key, value, series.Points, TCheckPlottable::TStyle::Points, ToQColor(series.Colour)));
}

void TCheckChartView::SetUpAxis(QCPAxis* axis, const QString& title, const QColor& colour,
                                bool boldTitle, int decimals, double increment) {
  axis->setVisible(true);
  axis->setLabel(title);
  QFont font = axis->labelFont();
  font.setBold(boldTitle);
  axis->setLabelFont(font);
  axis->setBasePen(QPen(colour, 0));
  axis->setTickPen(QPen(colour, 0));
  axis->setSubTickPen(QPen(colour, 0));
  axis->setTickLabelColor(colour);
  axis->setLabelColor(colour);
  // Ticks outside the plot, so that they never hide a point.
  axis->setTickLength(0, 5);
  axis->setSubTickLength(0, 3);
  axis->setTicker(QSharedPointer<TCheckAxisTicker>::create(decimals, increment));
  // Remembered per axis so that the hover tip formats coordinates with the same decimals; an axis
  // never set up falls back to 1.
  decimals_[axis] = decimals;
}

bool TCheckChartView::SetRange(QCPAxis* axis, tRange& r) {
  const bool log = axis->scaleType() == QCPAxis::stLogarithmic;
  // A range is refused when it is not finite, empty or reversed, rejected by QCPRange::validRange,
  // or not above 0 on a logarithmic axis.
  const bool valid = std::isfinite(r.Min) && std::isfinite(r.Max) && r.Max > r.Min &&
                     QCPRange::validRange(r.Min, r.Max) && (!log || r.Min > 0);
  if (valid) axis->setRange(r.Min, r.Max);
  else r = {axis->range().lower, axis->range().upper};
  return valid;
}

tRange TCheckChartView::RangeBetween(const QCPAxis* axis, double a, double b) {
  // Pixels map to coordinates in either order (y pixels grow downwards), so the pair is sorted.
  const double u = axis->pixelToCoord(a), v = axis->pixelToCoord(b);
  return {std::min(u, v), std::max(u, v)};
}

tRange TCheckChartView::Dragged(QCPAxis* axis, const QPoint& delta) const {
  // An axis not recorded at the press falls back to its current range.
  const QCPRange from = pressRanges_.value(axis, axis->range());
  const bool horizontal = axis->orientation() == Qt::Horizontal;
  const double length = horizontal ? axis->axisRect()->width() : axis->axisRect()->height();
  // The axis moves with the mouse: as a fraction of its length, with pixels
  // growing to the right and downwards.
  double shift = (horizontal ? delta.x() : -delta.y()) / length;
  if (axis->rangeReversed()) shift = -shift;
  auto at = [&](double fraction) {
    if (axis->scaleType() == QCPAxis::stLogarithmic)
      return from.lower * std::pow(from.upper / from.lower, fraction);
    return from.lower + fraction * (from.upper - from.lower);
  };
  // Example: a linear axis of 0..100 across 200 px and a drag of 50 px to the right give shift
  // 0.25 and the range -25..75, so the data follow the mouse. On a log axis the same fraction is
  // taken of the ratio instead.
  return {at(-shift), at(1 - shift)};
}

// --- drawing --------------------------------------------------------------------

void TCheckChartView::Render() {
  // When ApplyAxes gives false the presenter is told through AxisError, and drawing still goes on.
  if (!ApplyAxes()) check_.AxisError();
  // Point size 3 with LargePoints, else 2, for every point series.
  const int size = check_.LargePoints ? 3 : 2;
  for (TCheckPlottable* series : pointSeries_) series->SetPointSize(size);
  RenderOverlay();
  if (isVisible()) {
    replot();
    stale_ = false;
  } else {
    // A hidden chart is only marked stale; showEvent replots it when it appears.
    stale_ = true;
  }
}

void TCheckChartView::showEvent(QShowEvent* event) {
  QCustomPlot::showEvent(event);
  if (stale_) {
    replot();
    stale_ = false;
  }
}

QString TCheckChartView::MarkTip() const {
  return ctlMarkTips->isVisible() ? ctlMarkTips->text() : QString();
}

TCheckChartView::tHit TCheckChartView::PointNear(const QPoint& pos) const {
  tHit hit;
  // Only points within kPointRadius count; because the test is <=, a later series at the same
  // distance wins.
  double best = kPointRadius * kPointRadius;
  for (const TCheckPlottable* series : pointSeries_) {
    const int i = series->PointAt(pos, kPointRadius);
    if (i < 0) continue;
    const QPointF d = QPointF(series->PixelOf(i)) - QPointF(pos);
    const double distance = d.x() * d.x() + d.y() * d.y();
    if (distance <= best) {
      best = distance;
      hit = {series, i};
    }
  }
  return hit;
}

void TCheckChartView::ShowTipAt(const QPoint& pos) {
  const auto [nearest, level] = PointNear(pos);
  QString text;
  if (nearest) {
    const tChartPoint& pt = nearest->Points()[level];
    // The tip text is "X Y", each formatted with its axis's decimals and passed through
    // MarkTipText; an empty result hides the tip.
    text = ToQ(MarkTipText(
        FromQ(TCheckAxisTicker::Format(pt.X, decimals_.value(nearest->keyAxis(), 1)) + ' ' +
              TCheckAxisTicker::Format(pt.Y, decimals_.value(nearest->valueAxis(), 1)))));
  }
  if (text.isEmpty()) {
    ctlMarkTips->hide();
    return;
  }
  ctlMarkTips->setText(text);
  ctlMarkTips->adjustSize();
  // Placed 12 px right of and below the mouse, then pulled left and up so that it stays inside the
  // widget.
  QPoint at = pos + QPoint(12, 12);
  at.setX(std::min(at.x(), width() - ctlMarkTips->width()));
  at.setY(std::min(at.y(), height() - ctlMarkTips->height()));
  ctlMarkTips->move(at);
  ctlMarkTips->show();
  ctlMarkTips->raise();
}

// --- the mouse ------------------------------------------------------------------

QPoint TCheckChartView::IntoPlot(const QPoint& pos) const {
  const QRect plot = axisRect()->rect();
  return QPoint(std::clamp(pos.x(), plot.left(), plot.right()),
                std::clamp(pos.y(), plot.top(), plot.bottom()));
}

void TCheckChartView::mousePressEvent(QMouseEvent* event) {
  ctlMarkTips->hide();
  pressPos_ = event->position().toPoint();
  moved_ = false;
  drag_ = TDrag::None;
  // The axes as they are now are the view a refused zoom returns to.
  check_.ChartMouseDown(number_);
  // A press outside the plot rectangle starts no drag.
  if (!axisRect()->rect().contains(pressPos_)) return;
  if (event->button() == Qt::RightButton) {
    drag_ = TDrag::Scroll;
    pressRanges_.clear();
    // The ranges of all axes at the press are what Dragged measures the whole scroll from.
    for (QCPAxis* axis : axisRect()->axes()) pressRanges_[axis] = axis->range();
  } else if (event->button() == Qt::LeftButton) {
    const bool plain = event->modifiers() == Qt::NoModifier;
    // A plain left press starts a band move only when PressBand accepts the press height; a left
    // press with modifiers draws a rubber band, and other buttons start nothing.
    drag_ = plain && PressBand(pressPos_.y()) ? TDrag::Band : TDrag::Rubber;
  }
}

// Qt delivers the second press of a double click here instead of to mousePressEvent, so it is
// handled as a press.
void TCheckChartView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TCheckChartView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (drag_ == TDrag::None) {
    ShowTipAt(pos);
    return;
  }
  // Until the mouse has moved more than kClickSlop (Manhattan distance) from the press, the
  // gesture can still be a click; after that moved_ stays set.
  if (!moved_ && (pos - pressPos_).manhattanLength() <= kClickSlop) return;
  moved_ = true;
  switch (drag_) {
    case TDrag::None: break;
    case TDrag::Band:
      // Leaving the plot ends the move as releasing the button does.
      if (!axisRect()->rect().contains(pos)) {
        EndBandDrag();
        return;
      }
      DragBand(pos.y());
      emit Changed();
      break;
    case TDrag::Rubber:
      rubber_->setGeometry(Spanned(pressPos_, IntoPlot(pos)));
      rubber_->show();
      break;
    case TDrag::Scroll:
      // The offset is taken from the press, not from the last move, so each step recomputes from
      // pressRanges_.
      Scroll(pos - pressPos_);
      emit Changed();
      break;
  }
}

void TCheckChartView::mouseReleaseEvent(QMouseEvent* event) {
  const TDrag drag = drag_;
  // drag_ is cleared first, so the calls below see no drag in progress.
  drag_ = TDrag::None;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  switch (drag) {
    case TDrag::None: return;
    case TDrag::Band:
      if (moved_) {
        EndBandDrag();
        return;
      }
      // A band press that never moved is a click; the presenter drops the move first.
      check_.CancelBandDrag();
      Click(pressPos_, shift);
      return;
    case TDrag::Rubber: {
      rubber_->hide();
      const QPoint end = IntoPlot(event->position().toPoint());
      // Less than kMinZoomPixels in both directions counts as a click, not a zoom.
      if (std::abs(end.x() - pressPos_.x()) < kMinZoomPixels &&
          std::abs(end.y() - pressPos_.y()) < kMinZoomPixels) {
        Click(pressPos_, shift);
        return;
      }
      // Dragged backwards (to the left): undo.
      if (end.x() < pressPos_.x()) {
        check_.UndoZoom(number_, shift);
      } else if (!Zoom(Spanned(pressPos_, end), event->modifiers() & Qt::AltModifier, shift)) {
        QApplication::beep();
        emit ZoomRefused();
      }
      // Changed is emitted after an undo, a zoom and a refused zoom alike.
      emit Changed();
      return;
    }
    case TDrag::Scroll:
      // A right click without movement selects as if Shift were held.
      if (!moved_) Click(pressPos_, true);
      return;
  }
}

void TCheckChartView::leaveEvent(QEvent* event) {
  QCustomPlot::leaveEvent(event);
  ctlMarkTips->hide();
  // Leaving the widget during a band move ends the move as a release does.
  if (drag_ == TDrag::Band) {
    drag_ = TDrag::None;
    EndBandDrag();
  }
}

void TCheckChartView::EndBandDrag() {
  // Cleared here too, because mouseMoveEvent calls this when the mouse leaves the plot.
  drag_ = TDrag::None;
  check_.EndBandDrag();
  emit Changed();
}

void TCheckChartView::Click(const QPoint& pos, bool shiftOrRight) {
  const int level = PointNear(pos).Level;
  // A click away from every point does nothing.
  if (level < 0) return;
  check_.ChartPointClicked(number_, level, shiftOrRight);
  emit Changed();
}
