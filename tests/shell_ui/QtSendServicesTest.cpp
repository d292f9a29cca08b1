// The send workflow driven through the desktop program's send services,
// offscreen: the preview dialog, the clipboard, the spool folder, the FTP and
// SMTP progress windows against the real test servers, the desktop mail
// program (a recording stand-in for xdg-email), the data check hook and the
// end of the application.  Questions and messages go to the test's prompt.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>

#include "../shell/SendFixture.h"
#include "ModalWindows.h"
#include "PeerServer.h"
#include "base/Log.h"
#include "base/TextUtils.h"
#include "shell/ui/QtSendServices.h"
#include "shell/ui/dlgDisplayTLG.h"
#include "transmit/ui/dlgSendFTP2.h"
#include "transmit/ui/dlgSendSMTP.h"

namespace fs = std::filesystem;

namespace {

QString Unicode(const std::string& cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }

class QtSendServicesTest : public TSendFixture {
 protected:
  void SetUp() override {
    TSendFixture::SetUp();
    owner.setWindowTitle("owner");
    owner.show();
  }
  // Closes the log that a test may have opened with OpenLogFile, so the file is not left open for
  // the next test.
  void TearDown() override { CloseLog(); }
  // Hands the Qt services to the fixture's StartWith; tests that send configure with Diro, Option
  // and an ascent first, then call this.
  void Start() { StartWith(services); }

  QWidget owner;
  // Declared after owner, so it is built after the window it is given and destroyed before it.
  TQtSendServices services{&owner, prompt};
};

// Runs then once the progress window's work has ended (it may be running
// already: the window's own event processing can bring the window to the
// test).
template <class W, class Signal>
void WhenFinished(W* window, Signal finished, std::function<void()> then) {
  // If the work already ended, its finished signal has gone by and a connection would never fire,
  // so the call is only scheduled. With window as context, a queued call is dropped if the window
  // is destroyed first.
  if (window->Finished()) {
    QTimer::singleShot(0, window, then);
    return;
  }
  // Even when the signal comes, then runs from the event loop, after the window's finishing code
  // has returned, not inside the signal.
  QObject::connect(window, finished, window,
                   [window, then] { QTimer::singleShot(0, window, then); });
}

// Presses OK in every preview, remembering what it showed.
struct TPreviewAccepter {
  QString title, ok;
  // Starts true, so EXPECT_FALSE(readOnly) also fails when no preview was ever visited.
  bool readOnly = true;
  std::string text;
  QWidget* parent = nullptr;
  // Declared last, so it is destroyed first and its timer stops before the fields its action
  // writes are gone.
  TOnModal<TdlgDisplayTLG> on{[this](TdlgDisplayTLG* dlg) {
    title = dlg->windowTitle();
    ok = dlg->btnOK->text();
    readOnly = dlg->memTLG->isReadOnly();
    parent = dlg->parentWidget();
    // Read before the click, since OK ends the dialog.
    text = dlg->Text();
    dlg->btnOK->click();
  }};
};

TEST_F(QtSendServicesTest, TextProductGoesThroughThePreviewToTheClipboard) {
  Diro("SPOOLING", "TLG", "0");
  ZefAscent();
  Start();
  // Cleared first, so the later check cannot pass on text an earlier test left behind.
  QGuiApplication::clipboard()->clear();
  TPreviewAccepter preview;
  // Send runs the preview modally; the accepter's timer fires inside that modal loop and presses
  // OK.
  const tSendResult r = workflow->Send(ptTTAA);
  ASSERT_EQ(r.Fate, TSendFate::Recorded) << r.Error;
  EXPECT_EQ(preview.on.Visits, 1);
  EXPECT_EQ(preview.title, QString::fromUtf8("Телеграмма:TTAA"));
  EXPECT_EQ(preview.ok, QString::fromUtf8("Отправить"));
  EXPECT_FALSE(preview.readOnly);  // EditTLG=1
  EXPECT_EQ(preview.parent, &owner);
  // The spool file (SaveTLG=1) holds the same bulletin as the clipboard.
  std::string saved;
  ASSERT_TRUE(ReadFileBytes(r.File, saved));
  EXPECT_EQ(saved, preview.text);
  // The spool file holds 8-bit bytes while the clipboard holds Unicode, so the bytes are converted
  // before comparing.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), Unicode(saved));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QString::fromUtf8("TTAA")));
  EXPECT_TRUE(Shown(prompt, txt("Сообщение TTAA скопировано в буфер обмена")));
  EXPECT_TRUE(Recorded(ptTTAA));
}

// The expected text stops at the zero byte, and the CR CR LF line ends pass through unchanged.
TEST_F(QtSendServicesTest, ClipboardTakesUnicodeUpToTheFirstZeroByte) {
  const std::string text =
      txt("ЩЭРС01 RUMS 151200\r\r\nПРИЗ 27612 ё№=\r\r\n") + std::string(1, '\0') + "tail";
  services.CopyToClipboard(text);
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QString::fromUtf8("ЩЭРС01 RUMS 151200\r\r\nПРИЗ 27612 ё№=\r\r\n"));
}

// The operator edits the bulletin in the preview and sends it with the
// changes: the spool folder gets the edited text, written once.
TEST_F(QtSendServicesTest, EditedBulletinGoesIntoTheSpoolFolder) {
  Diro("SPOOLING", "TLG", "1");
  Option("TLG", "SaveTLG", "0");
  ZefAscent();
  Start();
  // The answer is used when OK finds the memo modified by the insert below.
  prompt.Answer(1);  // "Отправить с изменениями"
  std::string edited;
  TOnModal<TdlgDisplayTLG> preview([&](TdlgDisplayTLG* dlg) {
    dlg->memTLG->moveCursor(QTextCursor::End);
    dlg->memTLG->insertPlainText(QString::fromUtf8("\nЗАМЕЧАНИЕ"));
    // Taken before OK, so it is the text the operator would send.
    edited = dlg->Text();
    dlg->btnOK->click();
  });
  const tSendResult r = workflow->Send(ptSurfaceLayer);
  ASSERT_EQ(r.Fate, TSendFate::Recorded) << r.Error;
  EXPECT_TRUE(Shown(prompt, txt("-данные подверглись правке!")));
  ASSERT_NE(edited.find(txt("ЗАМЕЧАНИЕ")), std::string::npos);
  std::string saved;
  ASSERT_TRUE(ReadFileBytes(r.File, saved));
  EXPECT_EQ(saved, edited);
  EXPECT_TRUE(Recorded(ptSurfaceLayer));
}

TEST_F(QtSendServicesTest, CancelledPreviewSendsNothing) {
  Diro("SPOOLING", "TLG", "0");
  ZefAscent();
  Start();
  // Seeded, so an unchanged "before" proves nothing was copied.
  QGuiApplication::clipboard()->setText("before");
  TOnModal<TdlgDisplayTLG> preview([](TdlgDisplayTLG* dlg) { dlg->btnCancel->click(); });
  const tSendResult r = workflow->Send(ptTTBB);
  EXPECT_EQ(r.Fate, TSendFate::Stopped);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("before"));
  EXPECT_FALSE(FileExists(r.File));
  EXPECT_FALSE(Recorded(ptTTBB));
}

TEST_F(QtSendServicesTest, TextProductUploadedThroughTheFTPWindow) {
  TTempDir root;
  // The folder named by PATH below must exist under the server's root before the upload.
  fs::create_directories(root.Path() + "in");
  TPeerServer server("ftp_server.py",
                     {"--root", root.Path(), "--user", "station", "--password", "pw"});
  // A port of zero or less means the server did not come up.
  ASSERT_GT(server.Port(), 0);
  Diro("SPOOLING", "TLG", "2");
  Diro("FTPTXT", "URL", "127.0.0.1:" + std::to_string(server.Port()));
  Diro("FTPTXT", "USER", "station");
  Diro("FTPTXT", "PWD", "pw");
  Diro("FTPTXT", "encode", "0");
  Diro("FTPTXT", "PATH", "in");
  ZefAscent();
  Start();
  TPreviewAccepter preview;
  QWidget* parent = nullptr;
  QString phase;
  // The window may still be uploading when it is visited, so the phase is read and OK pressed only
  // once the upload has finished.
  TOnModal<TfrmSendFTP> ftp([&](TfrmSendFTP* frm) {
    parent = frm->parentWidget();
    WhenFinished(frm, &TfrmSendFTP::UploadFinished, [&phase, frm] {
      phase = frm->lblFTPPhase->text();
      frm->btnOK->click();
    });
  });
  const tSendResult r = workflow->Send(ptTTCC);
  ASSERT_EQ(r.Fate, TSendFate::Recorded) << r.Error;
  EXPECT_EQ(ftp.Visits, 1);
  EXPECT_EQ(parent, &owner);
  EXPECT_EQ(phase, QString::fromUtf8("Загрузка завершена успешно"));
  std::vector<std::string> uploaded;
  for (const auto& e : fs::directory_iterator(root.Path() + "in"))
    uploaded.push_back(e.path().string());
  ASSERT_EQ(uploaded.size(), 1u);
  // The payload wraps the bulletin the preview showed.
  EXPECT_NE(ReadTestFile(uploaded[0]).find(preview.text), std::string::npos);
  EXPECT_TRUE(Recorded(ptTTCC));
}

TEST_F(QtSendServicesTest, TextProductMailedThroughTheSMTPWindow) {
  TTempDir mail;
  TPeerServer server("smtp_server.py", {"--mode", "plain", "--maildir", mail.Path()});
  ASSERT_GT(server.Port(), 0);
  Diro("SPOOLING", "TLG", "4");
  Diro("SMTPTXT", "host", "127.0.0.1:" + std::to_string(server.Port()));
  Diro("SMTPTXT", "login", "station");
  Diro("SMTPTXT", "kenwort", "s3cret");
  Diro("SMTPTXT", "cipher", "0");
  ZefAscent();
  Start();
  TPreviewAccepter preview;
  QWidget* parent = nullptr;
  QString title;
  TOnModal<TfrmSendSMTP> smtp([&](TfrmSendSMTP* frm) {
    parent = frm->parentWidget();
    WhenFinished(frm, &TfrmSendSMTP::SendFinished, [&title, frm] {
      title = frm->windowTitle();
      frm->btnOK->click();
    });
  });
  const tSendResult r = workflow->Send(ptLayer);
  ASSERT_EQ(r.Fate, TSendFate::Recorded) << r.Error;
  EXPECT_EQ(smtp.Visits, 1);
  EXPECT_EQ(parent, &owner);
  EXPECT_EQ(title, QString::fromUtf8("Отправлено:SLOY:20240515-12"));
  // The test server writes each received message into the maildir; this is the first one.
  const std::string eml = ReadTestFile(mail / "mail-1.eml");
  EXPECT_NE(eml.find("SLOY:20240515-12"), std::string::npos) << eml;
  EXPECT_TRUE(Recorded(ptLayer));
}

#ifndef _WIN32
// Linux hands the mail to xdg-email; Windows to Simple MAPI (OurMAPI_win).
TEST_F(QtSendServicesTest, TextProductHandedToTheDesktopMailProgram) {
  TTempDir bin;
  // getenv returns null when PATH is unset, which would make the string constructor fail, hence
  // the empty fallback.
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // A script that writes each argument on its own line to args.txt; put first on PATH, it is found
  // before any real xdg-email.
  WriteTestFile(bin / "xdg-email",
                "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + bin.Path() +
                    "args.txt'\n");
  // The script must be executable for the system to run it.
  chmod((bin / "xdg-email").c_str(), 0755);
  setenv("PATH", (bin.Path() + ":" + savedPath).c_str(), 1);
  Diro("SPOOLING", "TLG", "3");
  // No preview handler is set up in this test, so a preview opened here would stay open and block
  // Send.
  Option("TLG", "DisplayTLG", "0");
  ZefAscent();
  Start();
  const tSendResult r = workflow->Send(ptTTDD);
  // Restored right after Send and before the assertions, since a failing ASSERT returns from the
  // test and would skip it.
  setenv("PATH", savedPath.c_str(), 1);
  ASSERT_EQ(r.Fate, TSendFate::Recorded) << r.Error;
  const std::vector<std::string> args = SplitString(ReadTestFile(bin / "args.txt"), '\n');
  ASSERT_GE(args.size(), 3u);
  EXPECT_EQ(args[1], "--subject");
  EXPECT_EQ(args[2], "TTDD:20240515-12");
  EXPECT_FALSE(Shown(prompt, txt("Ошибка отправки!")));
  EXPECT_FALSE(Details().MailInProgress);
}
#endif

// --- the data check hook -------------------------------------------------------------

TEST_F(QtSendServicesTest, CheckWindowHookGetsTheOwnerAndTheReadOnlyState) {
  // The hook's read-only flag follows this option: with it at 0, the test expects true.
  Option("BUFR", "EditDATA", "0");
  ArmAscent();
  Start();
  int calls = 0;
  bool readOnly = false;
  QWidget* parent = nullptr;
  services.SetCheckWindow([&](QWidget* w, TUAMessage& message, bool ro) {
    ++calls;
    parent = w;
    readOnly = ro;
    EXPECT_GT(message.Profile.LevelCount, 0);
    // A false return stops the send, so the result is Stopped and nothing is recorded.
    return false;  // the operator cancelled the check
  });
  const tSendResult r = workflow->Send(ptBUFR1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(parent, &owner);
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(r.Fate, TSendFate::Stopped);
  EXPECT_FALSE(Recorded(ptBUFR1));
}

TEST_F(QtSendServicesTest, WithoutACheckWindowTheCheckRunsHeadlessAndTheLogSaysSo) {
  ArmAscent();
  Start();
  // An empty function removes the hook, leaving no window for the check.
  services.SetCheckWindow({});
  const std::string log = dir / "aerosend.log";
  // Opened before the send, so the headless note lands in this file; TearDown closes it.
  ASSERT_TRUE(OpenLogFile(log));
  const tSendResult r = workflow->Send(ptBUFR1);
  ASSERT_EQ(r.Fate, TSendFate::Recorded) << r.Error;
  EXPECT_TRUE(FileExists(r.File));
  EXPECT_NE(ReadTestFile(log).find(txt("Контроль данных без окна")), std::string::npos);
}

TEST_F(QtSendServicesTest, TerminateEndsTheApplicationsEventLoop) {
  // Scheduled, so Terminate runs only once exec below has started the loop it must end.
  QTimer::singleShot(0, [this] { services.Terminate(); });
  QTimer guard;  // a Terminate that did nothing would hang the test
  guard.setSingleShot(true);
  // Exiting with 7 sets this guard apart from Terminate's normal return of 0 from exec.
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
  guard.start(10000);
  EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace
