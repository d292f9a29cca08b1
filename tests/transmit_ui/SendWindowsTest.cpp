// The two progress windows, offscreen, against the real FTP and SMTP servers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "PeerServer.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "transmit/ui/TransferWindow.h"
#include "transmit/ui/dlgSendFTP2.h"
#include "transmit/ui/dlgSendSMTP.h"

namespace fs = std::filesystem;

namespace {

// The windows' Russian texts are written here as UTF-8 literals and compared as QString.
QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

template <typename Pred>
bool WaitFor(Pred done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 120000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

QColor Colour(QLabel* label) { return label->palette().color(QPalette::WindowText); }

class FTPWindowTest : public ::testing::Test {
 protected:
  // The remote folder "in" must exist before the server starts on the temporary root. A Port of 0
  // or less means the server did not come up. With 3000 bytes in chunks of 256, the upload goes in
  // 12 chunks.
  void SetUp() override {
    fs::create_directories(root_.Path() + "in");
    server_ = std::make_unique<TPeerServer>(
        "ftp_server.py",
        std::vector<std::string>{"--root", root_.Path(), "--user", "station", "--password", "pw"});
    ASSERT_GT(server_->Port(), 0);
    data_ = std::string(3000, 'x');
    task_.Host = "127.0.0.1:" + std::to_string(server_->Port());
    task_.User = "station";
    task_.Password = "pw";
    task_.RemoteDir = "in";
    task_.ItemName = "/spool/TTAA.txt";
    task_.TempName = "TTAA.txt.tmp";
    task_.RemoteName = "TTAA.txt";
    task_.Data = data_;
    task_.ChunkSize = 256;
  }
  TTempDir root_;
  std::unique_ptr<TPeerServer> server_;
  tFTPTaskRecord task_;
  std::string data_;
};

// After a successful upload, OK is the only enabled button and the window stays open. The OK click
// returns 1, and the file lands under its remote name.
TEST_F(FTPWindowTest, SuccessEnablesOKOnly) {
  TfrmSendFTP frm(nullptr, task_);
  EXPECT_EQ(frm.windowTitle(), Q("Отправка"));
  EXPECT_EQ(frm.btnOK->text(), Q("О&К"));
  EXPECT_EQ(frm.btnCancel->text(), Q("Прервать"));
  EXPECT_FALSE(frm.btnOK->isEnabled());
  frm.show();
  ASSERT_TRUE(WaitFor([&] { return frm.Finished(); }));
  EXPECT_EQ(frm.windowTitle(), Q("Загружен TTAA.txt/TTAA.txt"));
  EXPECT_EQ(frm.lblFTPPhase->text(), Q("Загрузка завершена успешно"));
  EXPECT_EQ(Colour(frm.lblFTPPhase), PhaseNormalColour());
  EXPECT_TRUE(frm.lblFTPPhase->font().bold());
  EXPECT_EQ(frm.lblProgress->text(), Q("3000/3000"));
  EXPECT_TRUE(frm.btnOK->isEnabled());
  EXPECT_FALSE(frm.btnCancel->isEnabled());
  EXPECT_TRUE(frm.isVisible()) << "waits for the operator";
  // Esc does nothing while the cancel button is disabled.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&frm, &esc);
  EXPECT_TRUE(frm.isVisible());
  frm.btnOK->click();
  EXPECT_EQ(frm.result(), 1);
  EXPECT_EQ(ReadTestFile(root_.Path() + "in/TTAA.txt"), data_);
}

// SendByFTP shows the window modally and returns only after it closes. A 50 ms timer therefore
// presses OK on the active modal window once that button becomes enabled.
TEST_F(FTPWindowTest, SendByFTPIsTrueAfterOK) {
  QTimer presser;
  QObject::connect(&presser, &QTimer::timeout, [] {
    if (auto* frm = qobject_cast<TfrmSendFTP*>(QApplication::activeModalWidget()))
      if (frm->btnOK->isEnabled()) frm->btnOK->click();
  });
  presser.start(50);
  EXPECT_TRUE(SendByFTP(nullptr, task_));
}

TEST_F(FTPWindowTest, FailureTurnsRedAndOffersOnlyCancel) {
  // An existing file with the remote name makes the upload fail. The window then shows red text,
  // relabels the cancel button, and closes with 2 when that button is clicked.
  WriteTestFile(root_.Path() + "in/TTAA.txt", "older");
  TfrmSendFTP frm(nullptr, task_);
  frm.show();
  ASSERT_TRUE(WaitFor([&] { return frm.Finished(); }));
  EXPECT_EQ(frm.windowTitle(), Q("Ошибка TTAA.txt/TTAA.txt"));
  EXPECT_EQ(frm.lblFTPPhase->text(),
            Q("Файл уже существует TTAA.txt! Попробуйте повторить загрузку"));
  EXPECT_EQ(Colour(frm.lblFTPPhase), PhaseFailureColour());
  EXPECT_FALSE(frm.btnOK->isEnabled());
  EXPECT_TRUE(frm.btnCancel->isEnabled());
  EXPECT_EQ(frm.btnCancel->text(), Q("Отмена"));
  frm.btnCancel->click();
  EXPECT_FALSE(frm.isVisible());
  EXPECT_EQ(frm.result(), 2);
}

TEST_F(FTPWindowTest, CancelIsHonouredAndTheWindowWaits) {
  TfrmSendFTP frm(nullptr, task_);
  QObject::connect(&frm, &TfrmSendFTP::PhaseChanged, [&](const QString& phase) {
    // The click is queued with a zero timeout, so it runs after the PhaseChanged signal returns,
    // while the upload phase is under way.
    if (phase == Q("Загрузка бюллетеня")) QTimer::singleShot(0, frm.btnCancel, &QPushButton::click);
  });
  frm.show();
  ASSERT_TRUE(WaitFor([&] { return frm.Finished(); }));
  EXPECT_EQ(frm.lblFTPPhase->text(), Q("Отмена загрузки бюллетеня"));
  EXPECT_EQ(Colour(frm.lblFTPPhase), PhaseFailureColour());
  EXPECT_EQ(frm.windowTitle(), Q("Ошибка TTAA.txt/TTAA.txt"));
  // Unlike the SMTP window, a cancelled upload keeps this window open with its cancel label
  // unchanged. It leaves nothing in the remote folder, neither the temporary file nor the final
  // one.
  EXPECT_TRUE(frm.isVisible());
  EXPECT_EQ(frm.btnCancel->text(), Q("Прервать"));
  EXPECT_TRUE(fs::is_empty(root_.Path() + "in"));
  frm.btnCancel->click();
  EXPECT_EQ(frm.result(), 2);
}

class SMTPWindowTest : public ::testing::Test {
 protected:
  // Each test picks the server's behaviour by mode. The first accepted message is stored in the
  // maildir as mail-1.eml.
  void Start(const std::string& mode) {
    server_ = std::make_unique<TPeerServer>(
        "smtp_server.py", std::vector<std::string>{"--mode", mode, "--maildir", mail_.Path()});
    ASSERT_GT(server_->Port(), 0);
    task_.Host = "127.0.0.1:" + std::to_string(server_->Port());
    task_.Login = "station";
    task_.Password = "s3cret";
    task_.MailFrom = "aero@station.example";
    task_.MailTo = "gts@centre.example";
    task_.Subject = txt("ПРИЗ:20261216-00");
    task_.Body = txt("ПРИЗ 27612 =\r\n");
  }
  TTempDir mail_;
  std::unique_ptr<TPeerServer> server_;
  tSMTPTaskRecord task_;
};

// In contrast to the FTP window, Esc after success closes this window with result 1, as OK would.
TEST_F(SMTPWindowTest, SuccessEnablesOKAndEscEndsWithOK) {
  Start("plain");
  TfrmSendSMTP frm(nullptr, task_);
  EXPECT_EQ(frm.windowTitle(), Q("Отправка:ПРИЗ:20261216-00"));
  EXPECT_EQ(frm.btnCancel->text(), Q("&Прервать"));
  frm.show();
  ASSERT_TRUE(WaitFor([&] { return frm.Finished(); }));
  EXPECT_EQ(frm.windowTitle(), Q("Отправлено:ПРИЗ:20261216-00"));
  EXPECT_EQ(frm.lblSMTPPhase->text(), Q("Сообщение отправлено"));
  EXPECT_EQ(Colour(frm.lblSMTPPhase), PhaseNormalColour());
  EXPECT_TRUE(frm.btnOK->isEnabled());
  EXPECT_FALSE(frm.btnCancel->isEnabled());
  EXPECT_FALSE(frm.lblProgress->text().isEmpty());
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&frm, &esc);
  EXPECT_FALSE(frm.isVisible());
  EXPECT_EQ(frm.result(), 1);
  EXPECT_TRUE(fs::exists(mail_ / "mail-1.eml"));
}

TEST_F(SMTPWindowTest, FailureTurnsRedAndWaits) {
  // The noauth mode makes sending fail: the phase turns red, the status line is filled, and the
  // window waits for the relabelled cancel button.
  Start("noauth");
  TfrmSendSMTP frm(nullptr, task_);
  frm.show();
  ASSERT_TRUE(WaitFor([&] { return frm.Finished(); }));
  EXPECT_EQ(frm.lblSMTPPhase->text(), Q("Ошибка отправки.."));
  EXPECT_EQ(Colour(frm.lblSMTPPhase), PhaseFailureColour());
  EXPECT_FALSE(frm.lblSMTPStatus->text().isEmpty());
  EXPECT_FALSE(frm.btnOK->isEnabled());
  EXPECT_EQ(frm.btnCancel->text(), Q("Отмена"));
  EXPECT_TRUE(frm.isVisible());
  frm.btnCancel->click();
  EXPECT_EQ(frm.result(), 2);
}

TEST_F(SMTPWindowTest, CancelClosesAtOnce) {
  Start("plain");
  TfrmSendSMTP frm(nullptr, task_);
  QObject::connect(&frm, &TfrmSendSMTP::PhaseChanged, [&](const QString& phase) {
    if (phase == Q("Подключение к серверу.."))
      QTimer::singleShot(0, frm.btnCancel, &QPushButton::click);
  });
  frm.show();
  ASSERT_TRUE(WaitFor([&] { return frm.Finished(); }));
  // The window hides itself after a cancel, and that may happen after Finished is already true, so
  // the hiding is waited for too. Nothing reaches the maildir.
  WaitFor([&] { return !frm.isVisible(); });
  EXPECT_FALSE(frm.isVisible());
  EXPECT_EQ(frm.result(), 2);
  EXPECT_EQ(frm.lblSMTPPhase->text(), Q("Отмена отправки.."));
  EXPECT_FALSE(fs::exists(mail_ / "mail-1.eml"));
}

TEST_F(SMTPWindowTest, UnreadableAttachmentStaysInPreparation) {
  Start("plain");
  // With TextBody false, Body names a file to attach. A file that cannot be read stops the run in
  // the preparation phase, with the file name in the status and the cancel label unchanged.
  task_.TextBody = false;
  task_.Body = mail_ / "no-such.bin";
  TfrmSendSMTP frm(nullptr, task_);
  frm.show();
  ASSERT_TRUE(WaitFor([&] { return frm.Finished(); }));
  EXPECT_EQ(frm.lblSMTPPhase->text(), Q("Подготовка сообщения.."));
  EXPECT_TRUE(frm.lblSMTPStatus->text().contains("no-such.bin"));
  EXPECT_EQ(frm.btnCancel->text(), Q("&Прервать"));
  EXPECT_TRUE(frm.isVisible());
  frm.btnCancel->click();
  EXPECT_EQ(frm.result(), 2);
}

}  // namespace
