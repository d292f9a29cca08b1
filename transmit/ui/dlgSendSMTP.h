#pragma once
// The SMTP progress window: builds and sends one mail right after it is first
// shown, with the phase, the server's answers and the socket events on
// screen.  "&Прервать" stops the client at its next network operation.
#include "transmit/SMTPTask.h"
#include "transmit/ui/TransferWindow.h"

class TfrmSendSMTP : public TTransferWindow {
  Q_OBJECT
 public:
  TfrmSendSMTP(QWidget* owner, const tSMTPTaskRecord& task);

  // The phase and status lines under this window's names.
  QLabel* lblSMTPPhase = phaseLine_;
  QLabel* lblSMTPStatus = statusLine_;

 signals:
  void SendFinished();

 public slots:
  void reject() override;

 protected:
  TTransferResult Transfer() override;
  void Ended(TTransferResult result) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const tSMTPTaskRecord& task_;
  bool built_ = false;
  bool succeeded_ = false;
};

// Sends through the window, shown modally over owner.  True exactly when the
// window ended with OK, which is possible only after the server took the mail.
bool SendBySMTP(QWidget* owner, const tSMTPTaskRecord& task);
