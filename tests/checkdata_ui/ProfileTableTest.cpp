// The profile table: its rows, their colours and strike-through lines, the
// header strip, the selection by mouse.
#include <QImage>
#include <QScrollBar>

#include "CheckWindowFixture.h"
#include "checkdata/ui/ProfileHeaderStrip.h"

namespace {

using ProfileTable = TCheckWindowFixture;

TEST_F(ProfileTable, RowsAreTheLevelLinesAndTheSurfaceRowStaysClean) {
  OpenWindow();
  ASSERT_EQ(window->lbxProfile->model()->rowCount(), message.LevelCount);
  // The level button with Shift over a layer from the surface.
  SelectRows(0, 20);
  Key(Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_EQ(Flags(0), 0);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(Flags(i), rfAll) << i;
  for (int i = 0; i < message.LevelCount; ++i)
    ASSERT_EQ(RowText(i), FormatLevelLine(message.Levels[i], Flags(i))) << "row " << i;
  EXPECT_EQ(RowText(0)[0], ' ');
  EXPECT_EQ(RowText(1)[0], 'x');
}

}  // namespace
