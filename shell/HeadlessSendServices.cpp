/*
 * Runs the send workflow's window steps without windows. Each step either accepts at once or hands
 * the work to the real engine, writing out what a window would have shown. TPrintingObserver turns
 * transfer progress into printed lines. TConfirmingPrompt passes questions through to the
 * operator's prompt until the data check reaches its closing confirmation. Every line goes through
 * the optional print callback, so an empty callback silences the output without changing any
 * result.
 */
#include "shell/HeadlessSendServices.h"

#include "base/CodePage.h"
#include "base/Prompt.h"
#include "checkdata/CheckDataPresenter.h"
#include "transmit/FTPUpload.h"
#include "transmit/OurMAPI.h"
#include "transmit/SMTPSend.h"

namespace {

// The lines of a progress window, written out as they change; nobody can
// press "Прервать" without a window.
class TPrintingObserver : public TTransferObserver {
 public:
  explicit TPrintingObserver(std::function<void(const std::string&)> print)
      : print_(std::move(print)) {}
  void Caption(const std::string& text) override { Out(text); }
  void Phase(const std::string& text, bool failure) override {
    Out(failure ? txt("Ошибка: ") + text : text);
  }
  void Status(const std::string& text) override { Out(text); }
  // Progress and heartbeats are dropped, and a transfer is never cancelled from here.
  void Progress(const std::string&) override {}
  void Heartbeat() override {}
  bool CancelRequested() override { return false; }

 private:
  void Out(const std::string& text) const {
    // Empty texts are skipped, and nothing is printed when no callback was given.
    if (print_ && !text.empty()) print_(text);
  }
  std::function<void(const std::string&)> print_;
};

// Forwards every question to the operator's prompt, except the check's
// confirmation of "ОК" while Confirming is set: that one is answered with its
// first button ("send"), since the headless check always ends with "ОК".
class TConfirmingPrompt : public TPrompt {
 public:
  TConfirmingPrompt(TPrompt& prompt, std::function<void(const std::string&)> print)
      : prompt_(prompt), print_(std::move(print)) {}
  int MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons, int icon,
                 int defaultButton) override {
    return prompt_.MessageBox(text, caption, buttons, icon, defaultButton);
  }
  bool Confirming = false;

 protected:
  int AskMC(const std::vector<std::string>& texts, int icon, int defaultButton,
            int cancelButton) override {
    if (!Confirming) return prompt_.MCMessageBox(texts, icon, defaultButton, cancelButton);
    // texts must hold at least three entries. The question and the first button are printed as
    // "question -> answer", and 1 reports that first button as chosen.
    if (print_) print_(texts[1] + " -> " + texts[2]);
    return 1;
  }

 private:
  TPrompt& prompt_;
  std::function<void(const std::string&)> print_;
};

}  // namespace

THeadlessSendServices::THeadlessSendServices(TPrompt& prompt,
                                             std::function<void(const std::string&)> print)
    : prompt_(prompt), print_(std::move(print)) {}

void THeadlessSendServices::Print(const std::string& line) const {
  if (print_) print_(line);
}

// The text is left untouched, so the bulletin goes out as built. readOnly and okCaption are
// ignored.
bool THeadlessSendServices::PreviewTLG(const std::string& caption, std::string& text, bool,
                                       const std::string&) {
  Print(caption);
  Print(text);
  return true;
}

bool THeadlessSendServices::ShowCheckData(TUAMessage& message, bool readOnly) {
  // Confirming stays false during Open, so questions asked while opening reach the real prompt.
  // Only after a successful Open is Confirm's question answered automatically. A failed Open
  // returns false without confirming.
  TConfirmingPrompt prompt(prompt_, print_);
  TCheckDataPresenter check(message, readOnly, prompt);
  if (!check.Open()) return false;
  prompt.Confirming = true;
  check.Confirm();
  return check.Result();
}

bool THeadlessSendServices::SendByFTP(const tFTPTaskRecord& task) {
  TPrintingObserver observer(print_);
  return UploadByFTP(task, observer) == TTransferResult::Success;
}

bool THeadlessSendServices::SendBySMTP(const tSMTPTaskRecord& task) {
  TPrintingObserver observer(print_);
  return SendMailBySMTP(task, observer) == TTransferResult::Success;
}

int THeadlessSendServices::SendByMAPI(const std::string& subject, const std::string& body,
                                      const std::vector<std::string>* attachments,
                                      const std::vector<std::string>& to,
                                      const std::vector<std::string>* cc,
                                      const std::vector<std::string>* bcc) {
  return ::SendByMAPI(subject, body, nullptr, true, attachments, to, cc, bcc);
}

void THeadlessSendServices::CopyToClipboard(const std::string& text) {
  // Only the latest text is kept; each call replaces the one before.
  Clipboard = text;
  Print(text);
}
