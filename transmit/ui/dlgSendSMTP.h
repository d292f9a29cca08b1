#pragma once
// The SMTP progress window: builds and sends one mail right after it is first
// shown, with the phase, the server's answers and the socket events on
// screen.  "&Прервать" stops the client at its next network operation.
#include <QDialog>

#include "transmit/SMTPTask.h"
#include "transmit/TransferObserver.h"

class QLabel;
class QPushButton;

class TfrmSendSMTP : public QDialog, public TTransferObserver {
  Q_OBJECT
 public:
  TfrmSendSMTP(QWidget* owner, const tSMTPTaskRecord& task);

  QLabel* lblSMTPPhase;
  QLabel* lblSMTPStatus;
  QLabel* lblProgress;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // The send has run and ended (the window may still be open).
  bool Finished() const { return finished_; }

  // TTransferObserver
  void Caption(const std::string& text) override;
  void Phase(const std::string& text, bool failure) override;
  void Status(const std::string& text) override;
  void Progress(const std::string& text) override;
  void Heartbeat() override;
  bool CancelRequested() override { return cancelRequested_; }

 signals:
  void PhaseChanged(const QString& text);
  void SendFinished();

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private slots:
  void DoSend();
  void btnOKClick();
  void btnCancelClick();

 private:
  const tSMTPTaskRecord& task_;
  bool started_ = false;
  bool running_ = false;
  bool finished_ = false;
  bool succeeded_ = false;
  bool cancelRequested_ = false;
};

// Sends through the window, shown modally over owner.  True exactly when the
// window ended with OK, which is possible only after the server took the mail.
bool SendBySMTP(QWidget* owner, const tSMTPTaskRecord& task);
