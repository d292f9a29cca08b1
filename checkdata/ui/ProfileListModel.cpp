/*
 * Answers the row count and the display text straight from the check's Rows, so the view always
 * reads the current lines; RowsChanged only signals which rows to redraw.
 */
#include "checkdata/ui/ProfileListModel.h"

#include <algorithm>

#include "checkdata/CheckDataPresenter.h"
#include "ui/QtText.h"

TProfileListModel::TProfileListModel(const TCheckDataPresenter& check, QObject* parent)
    : QAbstractListModel(parent), check_(check) {}

int TProfileListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: a valid parent has no children.
  return parent.isValid() ? 0 : static_cast<int>(check_.Rows.size());
}

QVariant TProfileListModel::data(const QModelIndex& index, int role) const {
  // Rejects indexes past the end when Rows has shrunk.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role != Qt::DisplayRole) return {};
  return ToQ(check_.Rows[static_cast<size_t>(index.row())]);
}

void TProfileListModel::RowsChanged(int first, int last) {
  // Clamped to the existing rows; e.g. 5..99 with 10 rows signals 5..9, and a range wholly outside
  // signals nothing.
  first = std::max(first, 0);
  last = std::min(last, rowCount() - 1);
  if (first > last) return;
  emit dataChanged(index(first), index(last), {Qt::DisplayRole});
}
