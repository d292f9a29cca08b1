#include "transmit/ui/dlgSendSMTP.h"

#include <QKeyEvent>
#include <QPushButton>

#include "base/CodePage.h"
#include "transmit/SMTPSend.h"
#include "ui/QtText.h"

TfrmSendSMTP::TfrmSendSMTP(QWidget* owner, const tSMTPTaskRecord& task)
    : TTransferWindow(owner,
                      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,
                      txt("Отправка:") + task.Subject, 81, txt("&Прервать")),
      task_(task) {}

TTransferResult TfrmSendSMTP::Transfer() { return SendMailBySMTP(task_, *this, &built_); }

void TfrmSendSMTP::Ended(TTransferResult result) {
  emit SendFinished();
  if (result == TTransferResult::Success) {
    succeeded_ = true;
    OfferOnlyOK();
  } else if (!built_) {
    // The message could not be made: the reason is in the status line, the
    // phase stays, "&Прервать" closes the window.
  } else if (result == TTransferResult::Cancelled) {
    done(2);
  } else {
    btnCancel->setText(ToQ(txt("Отмена")));
  }
}

void TfrmSendSMTP::reject() {
  // The close box and Esc: while sending they only ask the client to stop;
  // after success Esc ends the window with OK.
  if (succeeded_) done(1);
  else TTransferWindow::reject();
}

void TfrmSendSMTP::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool SendBySMTP(QWidget* owner, const tSMTPTaskRecord& task) {
  TfrmSendSMTP window(owner, task);
  return window.exec() == 1;
}
