/*
 * Windows side of SendByMAPI: builds a MapiMessage whose recipients, attachment, subject and text
 * all point into local strings. It loads MAPI32.DLL for the one call to MAPISendMail, unloads it
 * again and returns MAPISendMail's result.
 */
#ifdef _WIN32
#include <windows.h>

#include <mapi.h>

#include <memory>

#include "base/FileUtils.h"
#include "transmit/OurMAPI.h"

int SendByMAPI(const std::string& subject, const std::string& body, void* parentWindow,
               bool showDialog, const std::vector<std::string>* attachments,
               const std::vector<std::string>& to, const std::vector<std::string>* cc,
               const std::vector<std::string>* bcc) {
  // Every string MAPI sees lives in these vectors until the call returns.
  std::vector<std::string> names, addresses;
  std::vector<ULONG> classes;
  // Appends To, then CC, then BCC to three parallel vectors, so index i of names, addresses and
  // classes describes one recipient; an absent list adds nothing.
  auto add = [&](const std::vector<std::string>* list, ULONG recipientClass) {
    if (!list) return;
    for (const std::string& a : *list) {
      names.push_back(a);
      addresses.push_back("SMTP:" + a);
      classes.push_back(recipientClass);
    }
  };
  add(&to, MAPI_TO);
  add(cc, MAPI_CC);
  add(bcc, MAPI_BCC);
  // Pointers into the strings are taken only after every push_back, since growing a vector can
  // move the strings and their character data.
  std::vector<MapiRecipDesc> recipients(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    recipients[i] = MapiRecipDesc{};
    recipients[i].ulRecipClass = classes[i];
    recipients[i].lpszName = names[i].data();
    recipients[i].lpszAddress = addresses[i].data();
  }
  std::string path, fileName;
  MapiFileDesc file{};
  if (attachments && !attachments->empty()) {
    path = attachments->front();
    fileName = ExtractFileName(path);
    // Position -1 asks MAPI not to place the attachment inside the text.
    file.nPosition = static_cast<ULONG>(-1);
    file.lpszPathName = path.data();
    file.lpszFileName = fileName.data();
  }
  // Copied because the MAPI fields take non-const char pointers.
  std::string subjectText = subject, bodyText = body;
  MapiMessage message{};
  message.lpszSubject = subjectText.data();
  message.lpszNoteText = bodyText.data();
  message.nRecipCount = static_cast<ULONG>(recipients.size());
  message.lpRecips = recipients.empty() ? nullptr : recipients.data();
  message.nFileCount = path.empty() ? 0 : 1;
  message.lpFiles = path.empty() ? nullptr : &file;

  HMODULE library = LoadLibraryA("MAPI32.DLL");
  if (!library) return -1;
  auto sendMail = reinterpret_cast<LPMAPISENDMAIL>(GetProcAddress(library, "MAPISendMail"));
  if (!sendMail) {
    FreeLibrary(library);
    return 1;
  }
  // With flags 0 no logon window, new session or send dialog is requested.
  FLAGS flags = showDialog ? (MAPI_LOGON_UI | MAPI_NEW_SESSION | MAPI_DIALOG) : 0;
  ULONG result = sendMail(0, reinterpret_cast<ULONG_PTR>(parentWindow), &message, flags, 0);
  FreeLibrary(library);
  return static_cast<int>(result);
}
#endif
