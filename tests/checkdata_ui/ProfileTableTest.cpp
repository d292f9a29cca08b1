// The profile table: its rows, their colours and strike-through lines, the
// header strip, the selection by mouse.
#include <QImage>
#include <QScrollBar>
#include <QSplitter>

#include "CheckWindowFixture.h"
#include "checkdata/ui/ProfileHeaderStrip.h"
#include "ui/FixedPitchFont.h"

namespace {

using ProfileTable = TCheckWindowFixture;

TEST_F(ProfileTable, RowsAreTheLevelLinesAndTheSurfaceRowStaysClean) {
  OpenWindow();
  ASSERT_EQ(window->lbxProfile->model()->rowCount(), message.Profile.LevelCount);
  // The level button with Shift over a layer from the surface.
  SelectRows(0, 20);
  Key(Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_EQ(Flags(0), 0);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(Flags(i), rfAll) << i;
  for (int i = 0; i < message.Profile.LevelCount; ++i)
    ASSERT_EQ(RowText(i), FormatLevelLine(message.Profile.Levels[i], Flags(i))) << "row " << i;
  EXPECT_EQ(RowText(0)[0], ' ');
  EXPECT_EQ(RowText(1)[0], 'x');
}

// The row of a level as the table paints it.
QImage GrabRow(QListView* list, int row) {
  const QModelIndex index = list->model()->index(row, 0);
  list->scrollTo(index);
  return list->viewport()->grab(list->visualRect(index)).toImage();
}

TEST_F(ProfileTable, StrikeThroughLinesCoverExactlyTheRejectedColumns) {
  OpenWindow();
  const struct {
    int level;
    std::vector<int> keys;  // pressed with Shift
  } cases[] = {
      {30, {Qt::Key_F2}},
      {32, {Qt::Key_F3}},
      {34, {Qt::Key_F4}},
      {36, {Qt::Key_F5}},
      {38, {Qt::Key_F6}},
      {40, {Qt::Key_F7}},
      {42, {Qt::Key_F3, Qt::Key_F6}},
      {44, {Qt::Key_F4, Qt::Key_F5, Qt::Key_F7}},
  };
  for (const auto& c : cases) {
    SelectRows(c.level, c.level);
    for (int key : c.keys) Key(key, Qt::ShiftModifier);
  }
  ClickRow(60);  // the flagged rows are drawn unselected
  auto* delegate = static_cast<TProfileRowDelegate*>(window->lbxProfile->itemDelegate());
  const int rowWidth = delegate->sizeHint({}, {}).width();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const tAscentLevel& level = message.Profile.Levels[c.level];
    const std::vector<tStrikeSpan> spans = StrikeSpans(level, Flags(c.level), window->ColumnX());
    ASSERT_FALSE(spans.empty());
    const QImage struck = GrabRow(window->lbxProfile, c.level);
    // The same row without lines: every column boundary at 0.
    delegate->SetMetrics(window->lbxProfile->font(), {}, rowWidth);
    const QImage plain = GrabRow(window->lbxProfile, c.level);
    delegate->SetMetrics(window->lbxProfile->font(), window->ColumnX(), rowWidth);
    ASSERT_EQ(struck.size(), plain.size());
    ASSERT_EQ(struck.height(), TProfileRowDelegate::kRowHeight);

    const int y = struck.height() / 2 - 1;
    const QColor text(128, 0, 0);
    auto inSpan = [&](int x) {
      for (const tStrikeSpan& s : spans)
        if (x >= s.From && x < s.To) return true;
      return false;
    };
    int differing = 0;
    for (int py = 0; py < struck.height(); ++py) {
      for (int px = 0; px < struck.width(); ++px) {
        if (py == y && inSpan(px)) {
          ASSERT_EQ(QColor(struck.pixel(px, py)), text) << "x " << px;
        } else {
          ASSERT_EQ(struck.pixel(px, py), plain.pixel(px, py)) << "x " << px << " y " << py;
        }
        differing += struck.pixel(px, py) != plain.pixel(px, py);
      }
    }
    EXPECT_GT(differing, 0);
  }
}

TEST_F(ProfileTable, RowColoursByFlagsAndSelection) {
  OpenWindow();
  SelectRows(10, 10);
  Key(Qt::Key_F5, Qt::ShiftModifier);
  const struct {
    int row;
    bool select;
    QColor back;
  } cases[] = {{10, true, QColor(112, 112, 112)},
               {10, false, QColor(248, 248, 248)},
               {11, true, QColor(0, 0, 255)},
               {11, false, QColor(255, 255, 255)}};
  for (const auto& c : cases) {
    ClickRow(c.select ? c.row : 50);
    const QImage row = GrabRow(window->lbxProfile, c.row);
    // The last pixel of the row's first line is background.
    EXPECT_EQ(QColor(row.pixel(row.width() - 1, 0)), c.back) << c.row << " " << c.select;
  }
}

TEST_F(ProfileTable, TheHeaderStripFollowsHorizontalScrolling) {
  OpenWindow();
  window->splLbxCharts->setSizes({200, 600});  // narrower than the rows
  QApplication::processEvents();
  QScrollBar* bar = window->lbxProfile->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  EXPECT_EQ(window->pbxHeader->ScrollX(), bar->maximum());
  // The scroll extent: the header and three spaces.
  const QFontMetrics metrics(window->lbxProfile->font());
  EXPECT_EQ(bar->maximum() + window->lbxProfile->viewport()->width(),
            metrics.horizontalAdvance(window->pbxHeader->Text() + "   "));
}

TEST_F(ProfileTable, TheTableIsWidenedToShowTheColumnsThroughDLon) {
  OpenWindow();
  EXPECT_EQ(window->lbxProfile->viewport()->width(), window->ColumnX()[9]);
  EXPECT_GE(window->pnlTable->minimumWidth(), 150);
  EXPECT_EQ(window->splLbxCharts->handleWidth(), 4);
  // The columns: multiples of the width of one of "+-0123456789", which is
  // every character's width in the fixed-pitch table font, so that the text
  // stays on the boundaries of the strike-through lines.
  const QFont font = window->lbxProfile->font();
  EXPECT_EQ(AdvanceSpread(font), 0.0);
  const QFontMetrics metrics(font);
  const int w = metrics.horizontalAdvance("+-0123456789") / 12;
  EXPECT_EQ(window->ColumnX()[10], 64 * w);
  EXPECT_EQ(metrics.horizontalAdvance(ToQ(FormatLevelLine(message.Profile.Levels[5], 0)).left(54)),
            54 * w);
}

}  // namespace
