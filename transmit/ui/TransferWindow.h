#pragma once
// What the two progress windows (FTP upload, SMTP send) share: the phase,
// status and progress lines over "О&К" and the cancel button, the start of the
// work right after the window is first shown, and the observer the transfer
// engine reports through.  Each window supplies the work and what its end
// means for the buttons.
#include <QColor>
#include <QDialog>
#include <string>

#include "transmit/TransferObserver.h"

class QLabel;
class QPushButton;

// The phase line's colour while all goes well (the active-caption colour of
// the desktop this program grew up on) and on failure.
QColor PhaseNormalColour();
QColor PhaseFailureColour();
void SetPhaseColour(QLabel* label, bool failure);

class TTransferWindow : public QDialog, public TTransferObserver {
  Q_OBJECT
 public:
  QLabel* lblProgress;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // The work has run and ended (the window may still be open).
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

 public slots:
  // The close box does what the cancel button does.
  void reject() override;

 protected:
  // Texts are Windows-1251.
  TTransferWindow(QWidget* owner, Qt::WindowFlags flags, const std::string& title, int height,
                  const std::string& cancelText);

  // The work itself, run once, posted right after the window is first shown.
  virtual TTransferResult Transfer() = 0;
  // What the end of the work means for this window's buttons.
  virtual void Ended(TTransferResult result) = 0;

  // After success "О&К" is the only way on.
  void OfferOnlyOK();

  void showEvent(QShowEvent* event) override;

  QLabel* phaseLine_;
  QLabel* statusLine_;
  bool cancelRequested_ = false;

 private slots:
  void DoTransfer();
  void btnOKClick();
  void btnCancelClick();

 private:
  bool started_ = false;
  bool running_ = false;
  bool finished_ = false;
};
