#include "transmit/ui/dlgSendFTP2.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ui/QtText.h"
#include "model/CodePage.h"
#include "transmit/FTPUpload.h"
#include "transmit/ui/TransferWindow.h"

TfrmSendFTP::TfrmSendFTP(QWidget* owner, const tFTPTaskRecord& task)
    : QDialog(owner), task_(task) {
  setWindowTitle(ToQ(txt("Отправка")));
  setMinimumWidth(418);
  setMaximumSize(800, 130);
  resize(516, 91);

  lblFTPPhase = new QLabel(this);
  QFont bold = lblFTPPhase->font();
  bold.setBold(true);
  lblFTPPhase->setFont(bold);
  SetPhaseColour(lblFTPPhase, false);
  lblFTPStatus = new QLabel(this);
  lblFTPStatus->setWordWrap(true);
  lblProgress = new QLabel(this);
  btnOK = new QPushButton(ToQ(txt("О&К")), this);
  btnOK->setDefault(true);
  btnOK->setEnabled(false);
  btnCancel = new QPushButton(ToQ(txt("Прервать")), this);
  btnCancel->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblProgress, 1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblFTPPhase);
  layout->addWidget(lblFTPStatus, 1);
  layout->addLayout(buttons);

  connect(btnOK, &QPushButton::clicked, this, &TfrmSendFTP::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmSendFTP::btnCancelClick);
}

void TfrmSendFTP::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!started_) {
    // Posted, so that the window is on screen before the work begins.
    started_ = true;
    QMetaObject::invokeMethod(this, &TfrmSendFTP::DoUpload, Qt::QueuedConnection);
  }
}

void TfrmSendFTP::DoUpload() {
  running_ = true;
  TTransferResult result = UploadByFTP(task_, *this);
  running_ = false;
  finished_ = true;
  switch (result) {
    case TTransferResult::Success:
      btnOK->setEnabled(true);
      btnCancel->setEnabled(false);
      btnOK->setFocus();
      break;
    case TTransferResult::Cancelled:
      cancelRequested_ = false;  // consumed; the window waits for the operator
      break;
    case TTransferResult::Failure:
      btnCancel->setText(ToQ(txt("Отмена")));
      break;
  }
  emit UploadFinished();
}

void TfrmSendFTP::btnOKClick() { done(1); }

void TfrmSendFTP::btnCancelClick() {
  if (running_)
    cancelRequested_ = true;
  else
    done(2);
}

void TfrmSendFTP::reject() {
  // The close box: while the upload runs it only asks it to stop.
  if (running_)
    cancelRequested_ = true;
  else
    done(2);
}

void TfrmSendFTP::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Esc is the cancel button's key, and only while that button is enabled.
    if (btnCancel->isEnabled()) btnCancel->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfrmSendFTP::Caption(const std::string& text) { setWindowTitle(ToQ(text)); }

void TfrmSendFTP::Phase(const std::string& text, bool failure) {
  lblFTPPhase->setText(ToQ(text));
  SetPhaseColour(lblFTPPhase, failure);
  emit PhaseChanged(lblFTPPhase->text());
}

void TfrmSendFTP::Status(const std::string& text) { lblFTPStatus->setText(ToQ(text)); }

void TfrmSendFTP::Progress(const std::string& text) { lblProgress->setText(ToQ(text)); }

void TfrmSendFTP::Heartbeat() { QCoreApplication::processEvents(); }

bool SendByFTP(QWidget* owner, const tFTPTaskRecord& task) {
  TfrmSendFTP window(owner, task);
  return window.exec() == 1;
}
