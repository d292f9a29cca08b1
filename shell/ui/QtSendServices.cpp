/*
 * Carries out TSendServices with the desktop windows, each opened over owner_. The preview, the
 * FTP and SMTP progress windows and the mail program are given owner_. The data check goes through
 * checkWindow_, which the constructor sets to TfrmViewCheckData's window asking its questions
 * through the same prompt.
 */
#include "shell/ui/QtSendServices.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include "base/CodePage.h"
#include "base/Log.h"
#include "checkdata/ui/frmViewCheckData.h"
#include "shell/HeadlessSendServices.h"
#include "shell/ui/dlgDisplayTLG.h"
#include "transmit/OurMAPI.h"
#include "transmit/ui/dlgSendFTP2.h"
#include "transmit/ui/dlgSendSMTP.h"
#include "ui/QtText.h"

TQtSendServices::TQtSendServices(QWidget* owner, TPrompt& prompt)
    : owner_(owner),
      prompt_(prompt),
      checkWindow_([this](QWidget* w, TUAMessage& message, bool readOnly) {
        return ShowCheckDataWindow(w, message, readOnly, prompt_);
      }) {}

bool TQtSendServices::PreviewTLG(const std::string& caption, std::string& text, bool readOnly,
                                 const std::string& okCaption) {
  return ::PreviewTLG(owner_, prompt_, text, caption, readOnly, okCaption);
}

bool TQtSendServices::ShowCheckData(TUAMessage& message, bool readOnly) {
  if (checkWindow_) return checkWindow_(owner_, message, readOnly);
  // With no check window the check runs headless, and its log lines go to the program log.
  WriteLogLine(txt("Контроль данных без окна: окно проверки не подключено"));
  THeadlessSendServices headless(prompt_, [](const std::string& line) { WriteLogLine(line); });
  return headless.ShowCheckData(message, readOnly);
}

bool TQtSendServices::SendByFTP(const tFTPTaskRecord& task) { return ::SendByFTP(owner_, task); }

bool TQtSendServices::SendBySMTP(const tSMTPTaskRecord& task) { return ::SendBySMTP(owner_, task); }

int TQtSendServices::SendByMAPI(const std::string& subject, const std::string& body,
                                const std::vector<std::string>* attachments,
                                const std::vector<std::string>& to,
                                const std::vector<std::string>* cc,
                                const std::vector<std::string>* bcc) {
  // The mail program is given the native handle of owner_'s top-level window, or no window when
  // there is no owner.
  void* window = owner_ ? reinterpret_cast<void*>(owner_->window()->winId()) : nullptr;
  // The mail program's result code is returned as it is.
  return ::SendByMAPI(subject, body, window, true, attachments, to, cc, bcc);
}

void TQtSendServices::CopyToClipboard(const std::string& text) {
  // A string_view over c_str ends at the first zero byte, so nothing after it reaches the
  // clipboard.
  QGuiApplication::clipboard()->setText(ToQ(std::string_view(text.c_str())));
}

void TQtSendServices::Terminate() {
  // exit, not quit: quit would ask the windows to close again, and the main
  // window is already closing when a desktop mail fails.
  QCoreApplication::exit(0);
}
