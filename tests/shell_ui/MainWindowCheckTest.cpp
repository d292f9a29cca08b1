// "BUFRII" clicked in the main window with the real data check window: the
// operator rejects temperatures and whole levels with keys and confirms, and
// the BUFR file in the spool, decoded by ecCodes, carries the flags; the
// button is struck out.  Cancelled, the check sends nothing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "../checkdata_ui/RejectedRows.h"
#include "MainWindowFixture.h"
#include "ModalWindows.h"
#include "base/FileUtils.h"
#include "bulletins/Products.h"
#include "checkdata/ui/frmViewCheckData.h"
#include "shell/ui/dlgDisplayTLG.h"

namespace fs = std::filesystem;

namespace {

class MainWindowCheck : public TMainWindowFixture {
 protected:
  void SetUp() override {
    TMainWindowFixture::SetUp();
    Start();
    EnterAllDetails();
    bufr2 = window->Buttons[ptBUFR2 - 1];
    ASSERT_TRUE(bufr2->isEnabled());
    prompt.Clear();
  }
  // The BUFR files in the spool, in its dated folders.
  std::vector<std::string> SpooledBufr() const {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(station.Spool + "BUFR/"))
      if (e.is_regular_file()) files.push_back(e.path().string());
    return files;
  }
  const TUAMessage& Message() { return *startup->Core->Message; }
  std::string RejectFile() { return ChangeFileExt(Message().Ascent.SourceFile, ".rjII"); }

  QPushButton* bufr2 = nullptr;
};

TEST_F(MainWindowCheck, RejectedRowsConfirmedReachTheSpooledBufr) {
  TOnModal<TfrmViewCheckData> check([&](TfrmViewCheckData* w) {
    EXPECT_EQ(w->parentWidget(), window.get());
    RejectTestRows(w);
    prompt.Answer(1);  // "Отправить с изменениями"
    QTest::mouseClick(w->btnSend, Qt::LeftButton);
  });
  // What follows the check is answered as well: a preview is sent, the
  // prompt's questions take their default answers.
  TOnModal<TdlgDisplayTLG> preview([](TdlgDisplayTLG* d) { d->btnOK->click(); });
  QTest::mouseClick(bufr2, Qt::LeftButton);
  EXPECT_EQ(check.Visits, 1);
  EXPECT_EQ(prompt.PendingAnswers(), 0u);  // the check's question was asked
  for (const auto& q : prompt.Asked()) EXPECT_NE(q.icon, mcError) << q.Text();
  EXPECT_TRUE(bufr2->font().strikeOut());
  EXPECT_TRUE(FileExists(RejectFile()));

  const std::vector<std::string> spooled = SpooledBufr();
  ASSERT_EQ(spooled.size(), 1u);
  std::string file;
  ASSERT_TRUE(ReadFileBytes(spooled[0], file)) << spooled[0];
  ExpectTestRowsRejectedInBufr(Message(), file);

  // Reopened, the send record names the button as sent.
  Start();
  EXPECT_EQ(window->Buttons[ptBUFR2 - 1]->text(), Q("BUFRII-"));
}

TEST_F(MainWindowCheck, CancelledCheckSendsNothingAndLeavesTheButton) {
  TOnModal<TfrmViewCheckData> check([&](TfrmViewCheckData* w) {
    RejectTestRows(w);
    prompt.Answer(3);  // "Отказаться от правки и отменить отправку BUFR?"
    QTest::mouseClick(w->btnCancel, Qt::LeftButton);
  });
  QTest::mouseClick(bufr2, Qt::LeftButton);
  EXPECT_EQ(check.Visits, 1);
  EXPECT_EQ(prompt.PendingAnswers(), 0u);
  EXPECT_FALSE(bufr2->font().strikeOut());
  EXPECT_TRUE(bufr2->isEnabled());
  EXPECT_EQ(bufr2->text(), Q("BUFRII"));
  EXPECT_TRUE(SpooledBufr().empty());
  EXPECT_FALSE(FileExists(RejectFile()));
}

// Each window's keys act in that window only.  With the check window open,
// the main window's Esc ("Выход") and Alt + minus (deletes the supervisor)
// typed into it leave the main window alone, and the check window's F keys
// typed into the main window leave the check window's page and focus alone;
// each window's own keys still act.
TEST_F(MainWindowCheck, KeysActOnlyInTheirOwnWindow) {
  int closes = 0, observerDeletes = 0;
  QObject::connect(window->btnClose2, &QPushButton::clicked, [&] { ++closes; });
  QObject::connect(window->btnDelObserver, &QPushButton::clicked, [&] { ++observerDeletes; });
  const int observers = window->cmbObserver->count();
  ASSERT_GT(observers, 0);
  TOnModal<TfrmViewCheckData> check([&](TfrmViewCheckData* w) {
    ASSERT_EQ(w->pgcCharts->currentWidget(), w->tsTH);
    QWidget* tools = w->btnCancel;
    tools->setFocus();
    // The main window's keys in the check window.
    for (QWidget* target : {static_cast<QWidget*>(w->lbxProfile), tools}) {
      QTest::keyClick(target, Qt::Key_Escape);
      QTest::keyClick(target, Qt::Key_Minus, Qt::AltModifier);
    }
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(observerDeletes, 0);
    EXPECT_EQ(window->cmbObserver->count(), observers);
    EXPECT_TRUE(w->isVisible());
    // The check window's keys in the main window.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_F12, Qt::NoModifier}, std::pair{Qt::Key_F12, Qt::AltModifier},
          std::pair{Qt::Key_F10, Qt::NoModifier}})
      QTest::keyClick(window->edtSondeId, key, modifiers);
    EXPECT_EQ(w->pgcCharts->currentWidget(), w->tsTH);
    EXPECT_EQ(w->focusWidget(), tools);
    // The check window's own keys.
    QTest::keyClick(tools, Qt::Key_F12);
    EXPECT_EQ(w->pgcCharts->currentWidget(), w->tsDV);
    QTest::keyClick(w->focusWidget(), Qt::Key_F10);
    EXPECT_EQ(w->focusWidget(), w->lbxProfile);
    QTest::mouseClick(w->btnCancel, Qt::LeftButton);
  });
  QTest::mouseClick(bufr2, Qt::LeftButton);
  EXPECT_EQ(check.Visits, 1);
  EXPECT_TRUE(SpooledBufr().empty());
  // The main window's own keys.
  QTest::keyClick(window->edtSondeId, Qt::Key_Minus, Qt::AltModifier);
  EXPECT_EQ(observerDeletes, 1);
  EXPECT_EQ(window->cmbObserver->count(), observers - 1);
}

}  // namespace
