#pragma once
// The FTP progress window: shows the upload's phases, the client's events and
// the byte counter; starts the upload right after it is first shown and stays
// responsive while it runs.  "Прервать" asks the upload to stop at its next
// safe point.
#include "transmit/FTPTask.h"
#include "transmit/ui/TransferWindow.h"

class TfrmSendFTP : public TTransferWindow {
  Q_OBJECT
 public:
  TfrmSendFTP(QWidget* owner, const tFTPTaskRecord& task);

  // The phase and status lines under this window's names.
  QLabel* lblFTPPhase = phaseLine_;
  QLabel* lblFTPStatus = statusLine_;

 signals:
  void UploadFinished();

 protected:
  TTransferResult Transfer() override;
  void Ended(TTransferResult result) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const tFTPTaskRecord& task_;
};

// Uploads through the window, shown modally over owner.  True exactly when
// the window ended with "О&К", which is possible only after success.
bool SendByFTP(QWidget* owner, const tFTPTaskRecord& task);
