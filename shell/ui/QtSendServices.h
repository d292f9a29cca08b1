#pragma once
// The send workflow's windows in the desktop program: the bulletin preview,
// the FTP and SMTP progress windows, the desktop mail program with the owner
// window, the system clipboard, and the data check window once one is set.
// Every window is modal over the owner (the main window).
#include <functional>

#include "shell/SendServices.h"

class QWidget;
class TPrompt;

class TQtSendServices : public TSendServices {
 public:
  // The data check window: shows the loaded levels over owner; true only when
  // it ended with "ОК" (flags applied to the message and saved).
  using TCheckWindow = std::function<bool(QWidget* owner, TUAMessage& message, bool readOnly)>;

  // The prompt asks the preview's and the check's questions.  The data check
  // opens TfrmViewCheckData.
  TQtSendServices(QWidget* owner, TPrompt& prompt);
  void SetOwner(QWidget* owner) { owner_ = owner; }
  // Another check window; an empty one runs the check without a window, as
  // aerosend-cli does (ended with "ОК"), and the log says so.
  void SetCheckWindow(TCheckWindow window) { checkWindow_ = std::move(window); }

  bool PreviewTLG(const std::string& caption, std::string& text, bool readOnly,
                  const std::string& okCaption) override;
  bool ShowCheckData(TUAMessage& message, bool readOnly) override;
  bool SendByFTP(const tFTPTaskRecord& task) override;
  bool SendBySMTP(const tSMTPTaskRecord& task) override;
  int SendByMAPI(const std::string& subject, const std::string& body,
                 const std::vector<std::string>* attachments, const std::vector<std::string>& to,
                 const std::vector<std::string>* cc, const std::vector<std::string>* bcc) override;
  // As Unicode text, up to the first zero byte.
  void CopyToClipboard(const std::string& text) override;
  // Ends the application's event loops at once, without asking its windows.
  void Terminate() override;

 private:
  QWidget* owner_;
  TPrompt& prompt_;
  TCheckWindow checkWindow_;
};
