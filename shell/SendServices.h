#pragma once
// The windows the send workflow opens, as a service the view supplies: the
// bulletin preview, the data check, the FTP and SMTP progress windows, the
// desktop mail program and the clipboard.  The desktop program opens its
// dialogs; aerosend-cli and the tests run the same engines without a window
// (THeadlessSendServices).
#include <string>
#include <vector>

class TUAMessage;
struct tFTPTaskRecord;
struct tSMTPTaskRecord;

class TSendServices {
 public:
  virtual ~TSendServices() = default;

  // PreviewTLG: shows the bulletin under caption with okCaption on its OK
  // button; with readOnly off the operator may edit text.  True: go on with
  // the (possibly edited) text; false: the click stops.
  virtual bool PreviewTLG(const std::string& caption, std::string& text, bool readOnly,
                          const std::string& okCaption) = 0;

  // ShowCheckData: the data check of the loaded levels.  True only when it
  // ended with "ОК" (flags applied to the message and saved).
  virtual bool ShowCheckData(TUAMessage& message, bool readOnly) = 0;

  // SendByFTP: the upload with its progress window.  True only when the
  // transfer ended well (false after a failure or the operator's cancel).
  virtual bool SendByFTP(const tFTPTaskRecord& task) = 0;

  // SendBySMTP: the mail with its progress window.  True on success.
  virtual bool SendBySMTP(const tSMTPTaskRecord& task) = 0;

  // SendByMAPI: hands a mail to the workstation's mail program with its send
  // dialog.  0 on success (see transmit/OurMAPI.h).
  virtual int SendByMAPI(const std::string& subject, const std::string& body,
                         const std::vector<std::string>* attachments,
                         const std::vector<std::string>& to, const std::vector<std::string>* cc,
                         const std::vector<std::string>* bcc) = 0;

  // Puts a Windows-1251 text on the system clipboard.
  virtual void CopyToClipboard(const std::string& text) = 0;

  // Asks the application to end (a desktop mail failed while the window was
  // being closed).
  virtual void Terminate() = 0;
};
