/*
 * Puts Russian texts into the size, type and date columns of Qt's file dialog. A proxy model over
 * the dialog's file system model rewrites the display text of every column but the name. The tree
 * view's header then gives the spare width to the name column.
 */
#include "ui/RussianFileColumns.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace {

enum TColumn : int { kName = 0, kSize = 1, kType = 2, kDate = 3 };

class TRussianFileModel : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    // Names, and every role other than display, pass through unchanged.
    if (role != Qt::DisplayRole || index.column() == kName)
      return QIdentityProxyModel::data(index, role);
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Over any other source model, the proxy changes nothing.
    if (files == nullptr) return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    switch (index.column()) {
      case kSize: return info.isDir() ? QString() : RussianFileSize(info.size());
      case kType:
        if (info.isDir()) return QStringLiteral("Папка");
        // For example, "plan.txt" gives "Файл txt", and a name with no suffix gives just "Файл".
        return info.suffix().isEmpty() ? QStringLiteral("Файл")
                                       : QStringLiteral("Файл ") + info.suffix();
      case kDate: return russian.toString(info.lastModified(), QStringLiteral("dd.MM.yyyy HH:mm"));
      default: return QIdentityProxyModel::data(index, role);
    }
  }
};

}  // namespace

QString RussianFileSize(qint64 bytes) {
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  // From 1024 on, Qt's traditional 1024-based units are used with one decimal; 1536 bytes comes
  // out as 1.5 kilobytes.
  if (bytes >= 1024) return russian.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
  // Qt writes "64 байты"; Russian says 1 байт, 2 … 4 байта, 5 … 20 байт,
  // and from 21 on by the last digit, 11 … 14 taking "байт".
  const qint64 ten = bytes % 10, hundred = bytes % 100;
  // Worked cases: 112 has hundred 12, a teen, so "байт"; 23 has ten 3, so "байта"; 21 has ten 1,
  // so "байт"; 0 gives "0 байт".
  const bool teens = hundred >= 11 && hundred <= 14;
  const bool few = !teens && ten >= 2 && ten <= 4;
  return QString::number(bytes) + QLatin1Char(' ') +
         (few ? QStringLiteral("байта") : QStringLiteral("байт"));
}

void RussianFileColumns(QFileDialog& dialog) {
  dialog.setLocale(QLocale(QLocale::Russian, QLocale::Russia));
  dialog.setProxyModel(new TRussianFileModel(&dialog));
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (view == nullptr) return;  // a native dialog
  QHeaderView* header = view->header();
  // Without this, the date column, being last, would also take spare width away from the name.
  header->setStretchLastSection(false);
  header->setSectionResizeMode(kName, QHeaderView::Stretch);
  for (int column : {kSize, kType, kDate})
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}
