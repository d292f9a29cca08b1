#pragma once
// The rows of the profile table as a list model over the data check's state:
// one row per level, the table line the check built for it.  The model holds
// no copy of the lines; the window tells it which rows the check rebuilt.
#include <QAbstractListModel>

class TCheckDataPresenter;

class TProfileListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit TProfileListModel(const TCheckDataPresenter& check, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // DisplayRole: the table line.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // Rows first..last were rebuilt by the check.
  void RowsChanged(int first, int last);

 private:
  const TCheckDataPresenter& check_;
};
