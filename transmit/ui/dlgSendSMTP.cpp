#include "transmit/ui/dlgSendSMTP.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/CodePage.h"
#include "shell/ui/QtText.h"
#include "transmit/SMTPSend.h"
#include "transmit/ui/TransferWindow.h"

TfrmSendSMTP::TfrmSendSMTP(QWidget* owner, const tSMTPTaskRecord& task)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      task_(task) {
  setWindowTitle(ToQ(txt("Отправка:") + task.Subject));
  setMinimumWidth(418);
  setMaximumSize(800, 130);
  resize(516, 81);

  lblSMTPPhase = new QLabel(this);
  QFont bold = lblSMTPPhase->font();
  bold.setBold(true);
  lblSMTPPhase->setFont(bold);
  SetPhaseColour(lblSMTPPhase, false);
  lblSMTPStatus = new QLabel(this);
  lblSMTPStatus->setWordWrap(true);
  lblProgress = new QLabel(this);
  btnOK = new QPushButton(ToQ(txt("О&К")), this);
  btnOK->setDefault(true);
  btnOK->setEnabled(false);
  btnCancel = new QPushButton(ToQ(txt("&Прервать")), this);
  btnCancel->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblProgress, 1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblSMTPPhase);
  layout->addWidget(lblSMTPStatus, 1);
  layout->addLayout(buttons);

  connect(btnOK, &QPushButton::clicked, this, &TfrmSendSMTP::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmSendSMTP::btnCancelClick);
}

void TfrmSendSMTP::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!started_) {
    // Posted, so that the window is on screen before the work begins.
    started_ = true;
    QMetaObject::invokeMethod(this, &TfrmSendSMTP::DoSend, Qt::QueuedConnection);
  }
}

void TfrmSendSMTP::DoSend() {
  running_ = true;
  bool built = false;
  TTransferResult result = SendMailBySMTP(task_, *this, &built);
  running_ = false;
  finished_ = true;
  emit SendFinished();
  if (result == TTransferResult::Success) {
    succeeded_ = true;
    btnOK->setEnabled(true);
    btnCancel->setEnabled(false);
    btnOK->setFocus();
  } else if (!built) {
    // The message could not be made: the reason is in the status line, the
    // phase stays, "&Прервать" closes the window.
  } else if (result == TTransferResult::Cancelled) {
    done(2);
  } else {
    btnCancel->setText(ToQ(txt("Отмена")));
  }
}

void TfrmSendSMTP::btnOKClick() { done(1); }

void TfrmSendSMTP::btnCancelClick() {
  if (running_)
    cancelRequested_ = true;
  else
    done(2);
}

void TfrmSendSMTP::reject() {
  // The close box and Esc: while sending they only ask the client to stop;
  // after success Esc ends the window with OK.
  if (running_)
    cancelRequested_ = true;
  else
    done(succeeded_ ? 1 : 2);
}

void TfrmSendSMTP::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfrmSendSMTP::Caption(const std::string& text) { setWindowTitle(ToQ(text)); }

void TfrmSendSMTP::Phase(const std::string& text, bool failure) {
  lblSMTPPhase->setText(ToQ(text));
  SetPhaseColour(lblSMTPPhase, failure);
  emit PhaseChanged(lblSMTPPhase->text());
}

void TfrmSendSMTP::Status(const std::string& text) { lblSMTPStatus->setText(ToQ(text)); }

void TfrmSendSMTP::Progress(const std::string& text) { lblProgress->setText(ToQ(text)); }

void TfrmSendSMTP::Heartbeat() { QCoreApplication::processEvents(); }

bool SendBySMTP(QWidget* owner, const tSMTPTaskRecord& task) {
  TfrmSendSMTP window(owner, task);
  return window.exec() == 1;
}
