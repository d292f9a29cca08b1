// The tool bar and the keys: the mode box and the captions that follow it,
// the flag keys and buttons over the selection, reset, the edited mark in the
// caption, the keys that move the focus, Esc, the focus colours.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "CheckWindowFixture.h"
#include "checkdata/ui/ProfileHeaderStrip.h"

namespace {

using ToolBar = TCheckWindowFixture;

// The flag buttons' captions in FlagButtons order. The tests below expect six of them, and their
// first character shows the mode.
QStringList Captions(const TfrmViewCheckData& w) {
  QStringList captions;
  for (const QPushButton* b : w.FlagButtons) captions << b->text();
  return captions;
}

// Checks the caption, the size and position, the mode box and the captions and hints of every
// control.
TEST_F(ToolBar, ControlsCaptionsAndHints) {
  OpenWindow();
  const TfrmViewCheckData& w = *window;
  EXPECT_EQ(w.windowTitle(), ToQ(txt("Проверка данных:") + message.Ascent.SourceName));
  // Modal, 7/8 of the screen (but no narrower than its tool bar), in its middle
  // (a window manager frame around it).
  EXPECT_TRUE(w.isModal());
  const QRect screen = w.screen()->geometry();
  // Example: on a 1920x1080 screen the window is 1680x945, unless its minimum size hint is larger
  // in either direction.
  EXPECT_EQ(w.size(),
            QSize(screen.width() * 7 / 8, screen.height() * 7 / 8).expandedTo(w.minimumSizeHint()));
  // A tolerance of one pixel allows for integer rounding of the centres.
  EXPECT_LE(std::abs(w.geometry().center().x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(w.geometry().center().y() - screen.center().y()), 1);
  EXPECT_EQ(w.pnlTools->height(), 28);
  EXPECT_EQ(w.Label1->text(), Q("F&1->"));
  EXPECT_EQ(w.Label1->buddy(), w.cmbToggleMode);
  ASSERT_EQ(w.cmbToggleMode->count(), 3);
  EXPECT_EQ(w.cmbToggleMode->itemText(0), Q("-"));
  EXPECT_EQ(w.cmbToggleMode->itemText(1), Q("+"));
  EXPECT_EQ(w.cmbToggleMode->itemText(2), Q("±"));
  // The window opens in the toggle mode "±".
  EXPECT_EQ(w.cmbToggleMode->currentIndex(), 2);
  EXPECT_EQ(w.cmbToggleMode->toolTip(),
            Q("Выбор режима (F1):\n-брак\n+хорошие данные\n± - переключить"));
  EXPECT_EQ(Captions(w), (QStringList{Q("±Урвн(F&2)"), Q("±T(F&3)"), Q("±dT(F&4)"), Q("±H(F&5)"),
                                      Q("±W(F&6)"), Q("±XY(F&7)")}));
  // A null caption means only the control's hint is checked, as for the table and the splitter
  // handle.
  const struct {
    QWidget* control;
    const char* caption;
    const char* hint;
  } controls[] = {
      {w.btnLevRej, nullptr, "Брак всего уровня"},
      {w.btnTRej, nullptr, "Брак T"},
      {w.btnTdRej, nullptr, "Брак Td"},
      {w.btnHRej, nullptr, "Брак H"},
      {w.btnWRej, nullptr, "Брак W"},
      {w.btnXYRej, nullptr, "Брак XY"},
      {w.btnReset, "Сброс", "Сброс изменений"},
      {w.cbxScaleRej, "&?", "Включает масштабирование без учета забракованных данных"},
      {w.bbtnZoom, "F&8", "Увеличить до выделенного слоя"},
      {w.bbtnUnzoom, "F&9", "Вернуться к исходному масштабу"},
      {w.btnSend, "ОК", "Завершить проверку и отправить"},
      {w.btnCancel, "Отмена", "Отмена отправки"},
      {w.lbxProfile, nullptr, "F10 - Данные выпуска с признаками недостоверных данных"},
      {w.splLbxCharts->handle(1), nullptr, "Передвиньте влево-вправо для удобного просмотра"},
  };
  for (const auto& c : controls) {
    EXPECT_EQ(c.control->toolTip(), Q(c.hint)) << c.hint;
    if (!c.caption) continue;
    // Captions are compared only on controls that are buttons.
    if (auto* b = qobject_cast<QAbstractButton*>(c.control)) {
      EXPECT_EQ(b->text(), Q(c.caption));
    }
  }
  EXPECT_TRUE(w.btnSend->isDefault());
  EXPECT_TRUE(w.cbxScaleRej->font().bold());
  // Right-to-left direction puts the check box's indicator after its "&?" text.
  EXPECT_EQ(w.cbxScaleRej->layoutDirection(), Qt::RightToLeft);
  EXPECT_FALSE(w.bbtnZoom->icon().isNull());
  EXPECT_FALSE(w.bbtnUnzoom->icon().isNull());
  // The pages, the XY page shown for an ascent with a track.
  ASSERT_EQ(w.pgcCharts->count(), 3);
  EXPECT_EQ(w.pgcCharts->tabText(0), Q("&TH(F11)"));
  EXPECT_EQ(w.pgcCharts->tabText(1), Q("&DV(F12)"));
  EXPECT_EQ(w.pgcCharts->tabText(2), Q("&XY(Alt+F12)"));
  // The fixture's ascent has a track, so the XY page is visible.
  EXPECT_TRUE(w.pgcCharts->isTabVisible(2));
}

// F1 with Shift chooses reject, with Ctrl accept, and with both toggle. Each also moves the focus
// to the mode box and changes the prefix of every flag caption.
TEST_F(ToolBar, F1WithModifiersSetsTheModeAndTheCaptionsFollow) {
  OpenWindow();
  const struct {
    Qt::KeyboardModifiers modifiers;
    int index;
    const char* mode;
  } cases[] = {
      {Qt::ShiftModifier, 0, "-"},
      {Qt::ControlModifier, 1, "+"},
      {Qt::ShiftModifier | Qt::ControlModifier, 2, "±"},
  };
  for (const auto& c : cases) {
    window->lbxProfile->setFocus();
    Key(Qt::Key_F1, c.modifiers);
    EXPECT_EQ(window->cmbToggleMode->currentIndex(), c.index) << c.mode;
    EXPECT_EQ(window->cmbToggleMode->currentText(), Q(c.mode));
    EXPECT_EQ(QApplication::focusWidget(), window->cmbToggleMode);
    for (const QString& caption : Captions(*window)) EXPECT_TRUE(caption.startsWith(Q(c.mode)));
    EXPECT_EQ(Captions(*window)[0], Q(c.mode) + Q("Урвн(F&2)"));
  }
  // F1 alone only focuses the box; choosing in the box changes the captions.
  window->lbxProfile->setFocus();
  Key(Qt::Key_F1);
  EXPECT_EQ(QApplication::focusWidget(), window->cmbToggleMode);
  EXPECT_EQ(window->cmbToggleMode->currentIndex(), 2);
  // Choosing in the box directly also sets the presenter's mode, and index 0 is the reject mode.
  window->cmbToggleMode->setCurrentIndex(0);
  EXPECT_EQ(Captions(*window)[5], Q("-XY(F&7)"));
  EXPECT_EQ(check->ModeIndex, kModeReject);
}

// Levels 5..9 get each key with Shift (reject); the expected flags on a
// level with every quantity present.
TEST_F(ToolBar, FlagKeysAndButtonsChangeTheSelectedLevels) {
  // Each key is pressed with Shift over levels 5..9, checked, undone with Ctrl, and the flags are
  // cleared for the next key.
  OpenWindow();
  const struct {
    int key;
    uint8_t flags;
  } keys[] = {
      {Qt::Key_F2, rfAll},      {Qt::Key_F3, rfTemp | rfHumidity},
      {Qt::Key_F4, rfHumidity}, {Qt::Key_F5, rfHeight},
      {Qt::Key_F6, rfWind},     {Qt::Key_F7, rfPosition},
  };
  for (const auto& k : keys) {
    SelectRows(5, 9);
    Key(k.key, Qt::ShiftModifier);
    for (int i = 5; i <= 9; ++i) EXPECT_EQ(Flags(i), k.flags) << "key " << k.key - Qt::Key_F1 + 1;
    // Levels 4 and 10 border the selection and must stay untouched.
    EXPECT_EQ(Flags(4), 0);
    EXPECT_EQ(Flags(10), 0);
    // The selection stays, the first selected level on top.
    EXPECT_EQ(window->lbxProfile->selectionModel()->selectedRows().size(), 5);
    EXPECT_EQ(check->Table.TopRow, 5);
    Key(k.key, Qt::ControlModifier);  // accept again
    // Ctrl+F3 accepts the temperature again but leaves the humidity that Shift+F3 rejected with
    // it.
    for (int i = 5; i <= 9; ++i) EXPECT_EQ(Flags(i), k.key == Qt::Key_F3 ? rfHumidity : 0);
    // The presenter's flags are cleared directly, so each key starts from clean levels.
    check->LevelFlags.assign(check->LevelFlags.size(), 0);
  }
  // Without a modifier the mode box decides: toggle twice, then reject.
  SelectRows(20, 22);
  // In the opening toggle mode, F5 first rejects the height and then accepts it again.
  Key(Qt::Key_F5);
  EXPECT_EQ(Flags(21), rfHeight);
  Key(Qt::Key_F5);
  EXPECT_EQ(Flags(21), 0);
  // In reject mode a second click keeps the wind rejected rather than toggling it back.
  window->cmbToggleMode->setCurrentIndex(kModeReject);
  QTest::mouseClick(window->btnWRej, Qt::LeftButton);
  QTest::mouseClick(window->btnWRej, Qt::LeftButton);
  EXPECT_EQ(Flags(21), rfWind);
  // A button clicked with Ctrl accepts.
  QTest::mouseClick(window->btnWRej, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(Flags(21), 0);
  // The rows show the new flags.
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(RowText(i), FormatLevelLine(message.Profile.Levels[i], Flags(i)));
}

// Level 7 starts with a wind flag, so Reset can be seen to restore opening flags rather than clear
// everything.
TEST_F(ToolBar, TheCaptionGetsAStarOnceAndResetBringsBackTheOpeningFlags) {
  message.Profile.Levels[7].RejFlags = rfWind;
  OpenWindow();
  const QString caption = window->windowTitle();
  EXPECT_FALSE(caption.contains('*'));
  SelectRows(30, 40);
  Key(Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_EQ(window->windowTitle(), caption + '*');
  SelectRows(7, 7);
  // A second edit leaves a single star in the caption, not two.
  Key(Qt::Key_F6, Qt::ControlModifier);
  EXPECT_EQ(window->windowTitle(), caption + '*');
  EXPECT_EQ(Flags(7), 0);
  EXPECT_TRUE(check->Edited);

  // Reset brings back the flags the window opened with: wind on level 7 again, and levels 30..40
  // clean.
  QTest::mouseClick(window->btnReset, Qt::LeftButton);
  EXPECT_EQ(Flags(7), rfWind);
  EXPECT_EQ(Flags(35), 0);
  EXPECT_EQ(RowText(35), FormatLevelLine(message.Profile.Levels[35], 0));
  EXPECT_EQ(RowText(7), FormatLevelLine(message.Profile.Levels[7], rfWind));
  // Back to level 0 alone; the star stays.
  const QModelIndexList selected = window->lbxProfile->selectionModel()->selectedRows();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0].row(), 0);
  EXPECT_EQ(check->Selection.SelFirst, 0);
  EXPECT_EQ(window->windowTitle(), caption + '*');
}

// The click on row 15 and the Shift+click on row 10 still give SelFirst 10 and SelLast 15. The
// chart band runs from level 10's pressure to level 15's.
TEST_F(ToolBar, TheTablesSelectionIsTheChecksSelection) {
  OpenWindow();
  EXPECT_EQ(check->Selection.SelFirst, 0);  // level 0 at opening
  EXPECT_EQ(window->lbxProfile->selectionModel()->selectedRows().size(), 1);
  SelectRows(15, 10);  // the end with the higher pressure comes first
  EXPECT_EQ(check->Selection.SelFirst, 10);
  EXPECT_EQ(check->Selection.SelLast, 15);
  EXPECT_EQ(check->Bands.Start, message.Profile.Levels[10].Pressure);
  EXPECT_EQ(check->Bands.End, message.Profile.Levels[15].Pressure);
  // The current row is 10, the last one clicked, so Down moves to 11 alone.
  Key(Qt::Key_Down);
  EXPECT_EQ(check->Selection.SelFirst, 11);
  EXPECT_EQ(check->Selection.SelLast, 11);
}

// Ctrl+click does not add a row to the selection. It replaces the selection with the clicked row.
TEST_F(ToolBar, CtrlClickLeavesOnlyTheClickedRowSelected) {
  OpenWindow();
  SelectRows(10, 15);
  ClickRow(12, Qt::ControlModifier);
  const QModelIndexList selected = window->lbxProfile->selectionModel()->selectedRows();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0].row(), 12);
  EXPECT_EQ(check->Selection.SelFirst, 12);
  EXPECT_EQ(check->Selection.SelLast, 12);
}

TEST_F(ToolBar, KeysMoveTheFocusAndEscDoesNothing) {
  OpenWindow();
  // Alt+1 is the accelerator of "F&1->", whose buddy is the mode box.
  Key(Qt::Key_1, Qt::AltModifier);  // the label's accelerator
  EXPECT_EQ(QApplication::focusWidget(), window->cmbToggleMode);
  window->btnReset->setFocus();
  // F10 returns the focus to the table from any control, here the Reset button.
  Key(Qt::Key_F10);
  EXPECT_EQ(QApplication::focusWidget(), window->lbxProfile);
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    QWidget* page;
  } pages[] = {{Qt::Key_F11, Qt::NoModifier, window->tsTH},
               {Qt::Key_F12, Qt::NoModifier, window->tsDV},
               {Qt::Key_F12, Qt::AltModifier, window->tsXY}};
  // Each page key shows its page and puts the focus on the page or inside it.
  for (const auto& p : pages) {
    Key(p.key, p.modifiers);
    EXPECT_EQ(window->pgcCharts->currentWidget(), p.page);
    EXPECT_TRUE(p.page->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == p.page);
  }
  // Esc neither closes the window nor asks a question.
  Key(Qt::Key_Escape);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(prompt.Asked().empty());
}

// Return on a focused flag button clicks that button, not the default "ОК".
TEST_F(ToolBar, EnterPressesTheFocusedButtonNotTheDefaultOne) {
  OpenWindow();
  SelectRows(5, 5);
  window->btnTRej->setFocus();
  Key(Qt::Key_Return);
  EXPECT_EQ(Flags(5), rfTemp | rfHumidity);
  EXPECT_TRUE(window->isVisible());  // "Отправить", the default, was not pressed
  window->btnCancel->setFocus();
  // The edit makes the cancel ask its question, and answer 3 drops the edit and closes the window
  // as rejected.
  prompt.Answer(3);  // the edit is dropped
  Key(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Rejected);
}

// The tool bar is white while the table has the focus and grey otherwise, and the header strip
// follows the same focus.
TEST_F(ToolBar, FocusColoursOfTheToolBarAndTheHeaderStrip) {
  OpenWindow();
  EXPECT_EQ(QApplication::focusWidget(), window->lbxProfile);
  EXPECT_EQ(window->ToolBarColour(), QColor(255, 255, 255));
  EXPECT_TRUE(window->pbxHeader->TableFocused());
  window->btnTRej->setFocus();
  EXPECT_EQ(window->ToolBarColour(), QColor(238, 238, 238));
  EXPECT_FALSE(window->pbxHeader->TableFocused());
  // The strip's pixels: white text on navy while the table has the focus.
  window->lbxProfile->setFocus();
  const QImage strip = window->pbxHeader->grab().toImage();
  EXPECT_EQ(QColor(strip.pixel(strip.width() - 1, 0)), QColor(0, 0, 128));
  // The strip is one pixel taller than a line of its font.
  EXPECT_EQ(window->pbxHeader->height(), QFontMetrics(window->pbxHeader->font()).height() + 1);
}

// The tab captions are bold while the page control or its tab bar has the focus, and F10 to the
// table makes them plain again.
TEST_F(ToolBar, TheTabsAreBoldWhileThePageControlHasTheFocus) {
  OpenWindow();
  EXPECT_FALSE(window->pgcCharts->tabBar()->font().bold());
  Key(Qt::Key_F11);
  EXPECT_TRUE(window->pgcCharts->tabBar()->font().bold());
  window->pgcCharts->tabBar()->setFocus();
  EXPECT_TRUE(window->pgcCharts->tabBar()->font().bold());
  Key(Qt::Key_F10);
  EXPECT_FALSE(window->pgcCharts->tabBar()->font().bold());
}

// Read-only disables the flag buttons, the mode box and Reset, but leaves "ОК" and "Отмена"
// usable.
TEST_F(ToolBar, ReadOnlyLeavesNothingThatChangesAFlagEnabled) {
  OpenWindow(true);
  for (const QPushButton* b : window->FlagButtons)
    EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
  EXPECT_FALSE(window->cmbToggleMode->isEnabled());
  EXPECT_FALSE(window->btnReset->isEnabled());
  EXPECT_TRUE(window->btnSend->isEnabled());
  EXPECT_TRUE(window->btnCancel->isEnabled());
}

// With every level's shift missing the ascent has no track, so the XY tab is hidden and Alt+F12
// does not show it.
TEST_F(ToolBar, TheXYPageIsHiddenWithoutATrack) {
  for (int i = 0; i < message.Profile.LevelCount; ++i)
    message.Profile.Levels[i].LatShift = kMissing;
  OpenWindow();
  EXPECT_FALSE(window->pgcCharts->isTabVisible(2));
  Key(Qt::Key_F12, Qt::AltModifier);
  EXPECT_NE(window->pgcCharts->currentWidget(), window->tsXY);
}

}  // namespace
