#pragma once
// Draws one row of the profile table: the level's line in the table's
// fixed-pitch font, the row colours of a clean or flagged level, selected or
// not, and the strike-through lines over the rejected items.
#include <QStyledItemDelegate>
#include <array>

class TCheckDataPresenter;

class TProfileRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 18;

  TProfileRowDelegate(const TCheckDataPresenter& check, QObject* parent = nullptr);

  // The table's font (the rows are drawn in it), its column boundaries in
  // pixels and the width a row takes (the horizontal scroll extent).
  void SetMetrics(const QFont& font, const std::array<int, 11>& columnX, int rowWidth);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const TCheckDataPresenter& check_;
  QFont font_;
  std::array<int, 11> columnX_{};
  int rowWidth_ = 0;
};
