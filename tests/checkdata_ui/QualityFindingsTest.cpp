// The quality checks in the check window: the tool-bar button and Ctrl+K
// run them, the findings list opens beside the table, the suspicious cells
// and chart points are framed, Enter or a double click on a finding selects
// its level; a finding flags nothing, and flagged values drop out of the next
// run.
#include <QImage>
#include <QListWidget>
#include <QSplitter>
#include <QToolButton>

#include "CheckWindowFixture.h"
#include "checkdata/ui/SuspectFrame.h"

namespace {

using QualityFindings = TCheckWindowFixture;

// Whether the rectangle of the table's row holds a pixel of the frame colour.
bool RowFramed(TfrmViewCheckData& w, int row) {
  QListView* list = w.lbxProfile;
  const QModelIndex index = list->model()->index(row, 0);
  list->scrollTo(index);
  QApplication::processEvents();
  const QImage image = list->viewport()->grab().toImage();
  const QRect r = list->visualRect(index).intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (image.pixelColor(x, y) == SuspectFrameColour()) return true;
  return false;
}

TEST_F(QualityFindings, ACleanAscentHasNoFinding) {
  OpenWindow();
  EXPECT_TRUE(window->lbxFindings->isHidden());
  EXPECT_EQ(window->btnQC->accessibleName(), Q("Контроль"));
  EXPECT_TRUE(window->btnQC->toolTip().startsWith(Q("Контроль качества (Ctrl+K)")));
  // The tool bar still fits the screen.
  EXPECT_LE(window->minimumSizeHint().width(), window->screen()->geometry().width());
  Key(Qt::Key_K, Qt::ControlModifier);
  EXPECT_FALSE(window->lbxFindings->isHidden());
  ASSERT_EQ(window->lbxFindings->count(), 1);
  EXPECT_EQ(window->lbxFindings->item(0)->text(), Q("Подозрительных значений не найдено"));
  EXPECT_TRUE(check->Quality.Findings.empty());
}

TEST_F(QualityFindings, EnterOnAFindingSelectsItsLevel) {
  message.Profile.Levels[50].Temp += 15;
  message.Profile.Levels[80].WindSpeed += 30;
  OpenWindow();
  const tFlagRejArr before = check->LevelFlags;
  window->btnQC->click();
  ASSERT_EQ(check->Quality.Findings.size(), 2u);
  EXPECT_EQ(check->Quality.Findings[0].Level, 50);
  EXPECT_EQ(check->Quality.Findings[1].Level, 80);
  ASSERT_EQ(window->lbxFindings->count(), 2);
  EXPECT_TRUE(window->lbxFindings->item(0)->text().startsWith(Q("51  ")));
  EXPECT_TRUE(window->lbxFindings->item(0)->text().contains(Q("Выброс температуры")));
  EXPECT_EQ(QApplication::focusWidget(), window->lbxFindings);
  // The list stands between the table and the charts.
  EXPECT_EQ(window->splLbxCharts->indexOf(window->lbxFindings), 1);
  EXPECT_GT(window->lbxFindings->width(), 100);
  // Nothing flagged; the cells and points framed.
  EXPECT_EQ(check->LevelFlags, before);
  EXPECT_TRUE(check->Charts.T.Points[50].Suspect);
  EXPECT_FALSE(check->Charts.Td.Points[50].Suspect);
  EXPECT_TRUE(check->Charts.V.Points[80].Suspect);
  EXPECT_TRUE(check->Charts.D.Points[80].Suspect);
  EXPECT_FALSE(check->Charts.T.Points[49].Suspect);
  EXPECT_TRUE(RowFramed(*window, 50));
  EXPECT_TRUE(RowFramed(*window, 80));
  EXPECT_FALSE(RowFramed(*window, 51));

  // Down to the second finding, Enter: level 80 alone, in the table and on
  // the charts' band.
  window->lbxFindings->setFocus();
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  EXPECT_EQ(check->Selection.SelFirst, 80);
  EXPECT_EQ(check->Selection.SelLast, 80);
  EXPECT_EQ(check->Bands.Start, message.Profile.Levels[80].Pressure);
  EXPECT_EQ(check->Bands.End, message.Profile.Levels[80].Pressure);
  const QModelIndexList rows = window->lbxProfile->selectionModel()->selectedRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].row(), 80);
  EXPECT_EQ(QApplication::focusWidget(), window->lbxFindings);
  EXPECT_FALSE(check->Result());  // Enter did not press "ОК"

  // A double click on the first one: level 50.
  QListWidget* list = window->lbxFindings;
  const QRect first = list->visualItemRect(list->item(0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
  EXPECT_EQ(check->Selection.SelFirst, 50);
  EXPECT_EQ(check->Selection.SelLast, 50);

  // The operator rejects the temperature there; the next run drops it.
  window->lbxProfile->setFocus();
  Key(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(Flags(50), rfTemp | rfHumidity);
  Key(Qt::Key_K, Qt::ControlModifier);
  ASSERT_EQ(check->Quality.Findings.size(), 1u);
  EXPECT_EQ(check->Quality.Findings[0].Level, 80);
  EXPECT_EQ(window->lbxFindings->count(), 1);
  EXPECT_FALSE(check->Charts.T.Points[50].Suspect);
}

}  // namespace
