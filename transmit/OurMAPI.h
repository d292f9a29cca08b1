#pragma once
// Hands a mail to the workstation's own mail program, which shows it for the
// operator to send.  Windows: Simple MAPI (MAPI32.DLL, MAPISendMail).
// Linux: the desktop's mail program through xdg-email.
#include <string>
#include <vector>

// To must be given (it may be empty); cc, bcc and attachments may be absent.
// Only the first attachment is passed.  parentWindow is the native handle of
// the owner window (Windows only).  showDialog asks the mail program to show
// its send dialog.  Texts are Windows-1251.
//
// Result: 0 success; the mail program's (MAPI's) non-zero code on failure or
// when the operator cancelled; -1 when there is no mail program interface
// (no MAPI32.DLL, no xdg-email); 1 when MAPI32.DLL lacks MAPISendMail.
int SendByMAPI(const std::string& subject, const std::string& body, void* parentWindow,
               bool showDialog, const std::vector<std::string>* attachments,
               const std::vector<std::string>& to, const std::vector<std::string>* cc = nullptr,
               const std::vector<std::string>* bcc = nullptr);
