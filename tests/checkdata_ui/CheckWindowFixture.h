#pragma once
// The data check window over a generated ARM ascent (every level read back
// by the source, with a track), opened as the send workflow opens it for
// "BUFRII", shown offscreen.  Questions go to a scripted prompt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "GeneratedAscent.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/ScriptedPrompt.h"
#include "checkdata/CheckDataPresenter.h"
#include "checkdata/LevelLine.h"
#include "checkdata/RejectFlagsFile.h"
#include "checkdata/ui/ProfileListModel.h"
#include "checkdata/ui/ProfileRowDelegate.h"
#include "checkdata/ui/frmViewCheckData.h"
#include "ui/QtText.h"

namespace {

inline QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

class TCheckWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TArmProfileParams params;
    params.Step = 30;  // a few hundred levels
    ASSERT_TRUE(OpenGeneratedArmAscent(message, dir.Path(), SyntheticArmProfile(params)));
    message.Prompt = &prompt;
    message.SetPartI(false);
    ASSERT_TRUE(message.LoadAscent());
    ASSERT_GT(message.Profile.LevelCount, 100);
    prompt.Clear();
  }

  // The check opened (no saved results, so no question) and its window shown.
  void OpenWindow(bool readOnly = false) {
    check = std::make_unique<TCheckDataPresenter>(message, readOnly, prompt);
    ASSERT_TRUE(check->Open());
    window = std::make_unique<TfrmViewCheckData>(nullptr, *check);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    window->lbxProfile->setFocus();
  }

  // A mouse click on a table row (scrolled into view first).
  void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QListView* list = window->lbxProfile;
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualRect(index).center());
  }
  // Rows first..last selected by the mouse: a click and a Shift+click.
  void SelectRows(int first, int last) {
    ClickRow(first);
    if (last != first) ClickRow(last, Qt::ShiftModifier);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                    static_cast<Qt::Key>(key), modifiers);
  }
  std::string RowText(int row) const {
    const QAbstractItemModel* model = window->lbxProfile->model();
    return FromQ(model->data(model->index(row, 0)).toString());
  }
  uint8_t Flags(int i) const { return check->LevelFlags[i]; }
  std::string SavedFile() const { return ChangeFileExt(message.Ascent.SourceFile, ".rjII"); }

  TTempDir dir;
  TuaARMMessage message;
  TScriptedPrompt prompt{TScriptedPrompt::TUnscripted::Fail};
  std::unique_ptr<TCheckDataPresenter> check;
  std::unique_ptr<TfrmViewCheckData> window;
};

}  // namespace
