#pragma once
// The send workflow's windows without a window, for aerosend-cli and the
// tests: the preview accepts the bulletin as built, the data check runs its
// presenter headless (saved results answered through the prompt, ended with
// "ОК"), FTP and SMTP run their real engines with the progress lines written
// out, the desktop mail goes to the real mail program, and the clipboard is
// kept (and written out).
#include <functional>
#include <string>

#include "shell/SendServices.h"

class TPrompt;

class THeadlessSendServices : public TSendServices {
 public:
  // print receives every line a window would show (Windows-1251 text);
  // it may be empty.
  THeadlessSendServices(TPrompt& prompt, std::function<void(const std::string&)> print);

  bool PreviewTLG(const std::string& caption, std::string& text, bool readOnly,
                  const std::string& okCaption) override;
  bool ShowCheckData(TUAMessage& message, bool readOnly) override;
  bool SendByFTP(const tFTPTaskRecord& task) override;
  bool SendBySMTP(const tSMTPTaskRecord& task) override;
  int SendByMAPI(const std::string& subject, const std::string& body,
                 const std::vector<std::string>* attachments, const std::vector<std::string>& to,
                 const std::vector<std::string>* cc, const std::vector<std::string>* bcc) override;
  void CopyToClipboard(const std::string& text) override;
  void Terminate() override { TerminateRequested = true; }

  // The last text put on the clipboard.
  std::string Clipboard;
  bool TerminateRequested = false;

 protected:
  void Print(const std::string& line) const;

 private:
  TPrompt& prompt_;
  std::function<void(const std::string&)> print_;
};
