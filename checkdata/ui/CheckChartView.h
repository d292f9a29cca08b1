#pragma once
// What the three check charts share: the check whose state they draw, their
// series, and the mouse: the tip over the point under it, clicks on points,
// the rubber-band zoom and its undo, and scrolling with the right button.
// Every change goes to the check; the chart then asks its owner to show the
// check's new state everywhere (Changed), which calls Render on each chart.
#include <qcustomplot.h>

#include <vector>

#include "checkdata/CheckDataPresenter.h"

class QLabel;
class QRubberBand;
class TCheckPlottable;

class TCheckChartView : public QCustomPlot {
  Q_OBJECT
 public:
  TCheckChartView(TCheckDataPresenter& check, TCheckChart number, const QColor& background,
                  QWidget* parent);

  TCheckChart Number() const { return number_; }
  // Shows the check's state: its axes for this chart, the point size, the
  // bands.  A chart that is not on screen repaints when it is shown.
  void Render();
  // The point series, in the order they are drawn.
  const std::vector<TCheckPlottable*>& PointSeries() const { return pointSeries_; }
  // The tip over the point under the mouse, empty when there is none.
  QString MarkTip() const;

  QLabel* ctlMarkTips;

  // A press that moves no further than this is a click, pixels.
  static constexpr int kClickSlop = 2;
  // A rubber band smaller than this both ways is a click, pixels.
  static constexpr int kMinZoomPixels = 8;
  // How near the mouse must be to a point for its tip or its click, pixels.
  static constexpr double kPointRadius = 4;

 signals:
  // The check's state changed through this chart.
  void Changed();
  // A zoom was too deep: the chart beeped and went back to its last view.
  void ZoomRefused();

 protected:
  // A point series and the line through it; every line is drawn under every
  // series' points, so lines are added first.
  void AddLine(QCPAxis* key, QCPAxis* value, const std::vector<tChartPoint>& points,
               bool brokenAtGaps, const tRGB& colour);
  void AddPoints(QCPAxis* key, QCPAxis* value, const tChartSeries& series);
  // An axis's title, colour and labels (decimals; the smallest step, 0 for
  // automatic).
  void SetUpAxis(QCPAxis* axis, const QString& title, const QColor& colour, bool boldTitle,
                 int decimals, double increment);
  // Sets the axis to range when it can show it; otherwise range becomes what
  // the axis shows, and the answer is false.
  static bool SetRange(QCPAxis* axis, tRange& range);
  // The axis range between two pixel positions.
  static tRange RangeBetween(const QCPAxis* axis, double pixelA, double pixelB);
  // The axis range the right-button drag gives: where it was at the press,
  // moved with the mouse by delta pixels.
  tRange Dragged(QCPAxis* axis, const QPoint& delta) const;

  // --- what each chart does its own way ---
  // Sets the axes from the check; false when one could not be set.
  virtual bool ApplyAxes() = 0;
  // A rubber band over pixels; false when the zoom was too deep (beep).
  virtual bool Zoom(const QRect& pixels, bool alt, bool shift) = 0;
  // The right button dragged by delta pixels since the press.
  virtual void Scroll(const QPoint& delta) = 0;
  // The bands, for the pressure charts.
  virtual void RenderOverlay() {}
  // A plain left press at height y: true when it took hold of a band.
  virtual bool PressBand(double) { return false; }
  virtual void DragBand(double) {}

  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

  TCheckDataPresenter& check_;

 private:
  enum class TDrag { None, Band, Rubber, Scroll };
  // The point series and point nearest to pos within kPointRadius.
  struct tHit {
    const TCheckPlottable* Series = nullptr;
    int Level = -1;
  };
  tHit PointNear(const QPoint& pos) const;
  void ShowTipAt(const QPoint& pos);
  void EndBandDrag();
  void Click(const QPoint& pos, bool shiftOrRight);
  QPoint IntoPlot(const QPoint& pos) const;

  TCheckChart number_;
  std::vector<TCheckPlottable*> pointSeries_;
  QHash<const QCPAxis*, int> decimals_;
  QHash<const QCPAxis*, QCPRange> pressRanges_;
  QRubberBand* rubber_;
  TDrag drag_ = TDrag::None;
  QPoint pressPos_;
  bool moved_ = false;
  bool stale_ = false;
};
