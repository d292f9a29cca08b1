/*
 * Qt dialog that runs a blocking transfer on the GUI thread once it is first shown, and acts as
 * that transfer's observer by writing the caption, phase, status and progress lines. The transfer
 * starts from the event queue after the first show. While it runs, Heartbeat lets queued clicks
 * through, so Cancel only sets cancelRequested_. After Transfer returns, Ended receives the
 * result. Once nothing runs, the dialog closes with 1 through OK or 2 through Cancel.
 */
#include "transmit/ui/TransferWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/CodePage.h"
#include "ui/EnterPressesButton.h"
#include "ui/QtText.h"

QColor PhaseNormalColour() { return QColor(0, 84, 227); }
QColor PhaseFailureColour() { return QColor(Qt::red); }

void SetPhaseColour(QLabel* label, bool failure) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, failure ? PhaseFailureColour() : PhaseNormalColour());
  label->setPalette(palette);
}

TTransferWindow::TTransferWindow(QWidget* owner, Qt::WindowFlags flags, const std::string& title,
                                 int height, const std::string& cancelText)
    : QDialog(owner, flags) {
  EnterPressesFocusedButton(this);
  setWindowTitle(ToQ(title));
  setMinimumWidth(418);
  // The height cap is 130 whatever height the constructor is given.
  setMaximumSize(800, 130);
  resize(516, height);

  phaseLine_ = new QLabel(this);
  QFont bold = phaseLine_->font();
  bold.setBold(true);
  phaseLine_->setFont(bold);
  SetPhaseColour(phaseLine_, false);
  statusLine_ = new QLabel(this);
  statusLine_->setWordWrap(true);
  lblProgress = new QLabel(this);
  btnOK = new QPushButton(ToQ(txt("О&К")), this);
  btnOK->setDefault(true);
  // OK stays disabled until OfferOnlyOK enables it.
  btnOK->setEnabled(false);
  btnCancel = new QPushButton(ToQ(cancelText), this);
  btnCancel->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblProgress, 1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(phaseLine_);
  layout->addWidget(statusLine_, 1);
  layout->addLayout(buttons);

  connect(btnOK, &QPushButton::clicked, this, &TTransferWindow::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TTransferWindow::btnCancelClick);
}

void TTransferWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // started_ keeps a later show from running the transfer again.
  if (!started_) {
    // Posted, so that the window is on screen before the work begins.
    started_ = true;
    QMetaObject::invokeMethod(this, &TTransferWindow::DoTransfer, Qt::QueuedConnection);
  }
}

void TTransferWindow::DoTransfer() {
  running_ = true;
  TTransferResult result = Transfer();
  running_ = false;
  // running_ is already cleared before Ended, so a Cancel from then on closes the dialog.
  finished_ = true;
  Ended(result);
}

void TTransferWindow::OfferOnlyOK() {
  btnOK->setEnabled(true);
  btnCancel->setEnabled(false);
  btnOK->setFocus();
}

void TTransferWindow::btnOKClick() { done(1); }

void TTransferWindow::btnCancelClick() {
  // While the work runs this only asks it to stop.
  if (running_) cancelRequested_ = true;
  else done(2);
}

// Escape goes through the same path, so it cannot close the dialog mid-transfer.
void TTransferWindow::reject() { btnCancelClick(); }

void TTransferWindow::Caption(const std::string& text) { setWindowTitle(ToQ(text)); }

void TTransferWindow::Phase(const std::string& text, bool failure) {
  phaseLine_->setText(ToQ(text));
  SetPhaseColour(phaseLine_, failure);
  emit PhaseChanged(phaseLine_->text());
}

void TTransferWindow::Status(const std::string& text) { statusLine_->setText(ToQ(text)); }

void TTransferWindow::Progress(const std::string& text) { lblProgress->setText(ToQ(text)); }

// Runs pending events, including clicks on Cancel, on the thread that is blocked in Transfer.
void TTransferWindow::Heartbeat() { QCoreApplication::processEvents(); }
