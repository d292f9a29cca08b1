/*
 * Runs one FTP upload inside a modal progress window. The base window calls Transfer once after
 * the window is first shown, and the upload reports its progress back through the window, which is
 * its observer. Ended then sets the buttons according to the result and emits UploadFinished.
 */
#include "transmit/ui/dlgSendFTP2.h"

#include <QKeyEvent>
#include <QPushButton>

#include "base/CodePage.h"
#include "transmit/FTPUpload.h"
#include "ui/QtText.h"

TfrmSendFTP::TfrmSendFTP(QWidget* owner, const tFTPTaskRecord& task)
    : TTransferWindow(owner, {}, txt("Отправка"), 91, txt("Прервать")), task_(task) {}

TTransferResult TfrmSendFTP::Transfer() { return UploadByFTP(task_, *this); }

void TfrmSendFTP::Ended(TTransferResult result) {
  switch (result) {
    case TTransferResult::Success: OfferOnlyOK(); break;
    case TTransferResult::Cancelled:
      cancelRequested_ = false;  // consumed; the window waits for the operator
      break;
    case TTransferResult::Failure: btnCancel->setText(ToQ(txt("Отмена"))); break;
  }
  // Emitted for every result, after the buttons have been set.
  emit UploadFinished();
}

void TfrmSendFTP::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Esc is the cancel button's key, and only while that button is enabled.
    if (btnCancel->isEnabled()) btnCancel->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool SendByFTP(QWidget* owner, const tFTPTaskRecord& task) {
  TfrmSendFTP window(owner, task);
  // The window lives on the stack through exec's whole modal loop, so task_ stays bound to the
  // caller's record.
  return window.exec() == 1;
}
