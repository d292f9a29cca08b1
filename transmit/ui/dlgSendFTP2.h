#pragma once
// The FTP progress window: shows the upload's phases, the client's events and
// the byte counter; starts the upload right after it is first shown and stays
// responsive while it runs.  "Прервать" asks the upload to stop at its next
// safe point.
#include <QDialog>

#include "transmit/FTPTask.h"
#include "transmit/TransferObserver.h"

class QLabel;
class QPushButton;

class TfrmSendFTP : public QDialog, public TTransferObserver {
  Q_OBJECT
 public:
  TfrmSendFTP(QWidget* owner, const tFTPTaskRecord& task);

  QLabel* lblFTPPhase;
  QLabel* lblFTPStatus;
  QLabel* lblProgress;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // The upload has run and ended (the window may still be open).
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
  void UploadFinished();

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private slots:
  void DoUpload();
  void btnOKClick();
  void btnCancelClick();

 private:
  const tFTPTaskRecord& task_;
  bool started_ = false;
  bool running_ = false;
  bool finished_ = false;
  bool cancelRequested_ = false;
};

// Uploads through the window, shown modally over owner.  True exactly when
// the window ended with "О&К", which is possible only after success.
bool SendByFTP(QWidget* owner, const tFTPTaskRecord& task);
