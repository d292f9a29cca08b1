#include "transmit/SMTPSend.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "base/TextUtils.h"
#include "transmit/CurlErrorText.h"
#include "transmit/CurlSession.h"
#include "transmit/FTPTask.h"
#include "transmit/HostPort.h"
#include "transmit/MimeMessage.h"

namespace {

struct TSendFailed {
  std::string message;  // empty: nothing more to say than the phase
};

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

class TSMTPSession {
 public:
  TSMTPSession(const tSMTPTaskRecord& task, TTransferObserver& observer)
      : task_(task), observer_(observer) {}
  ~TSMTPSession() {
    // Not in use from here on: the session's goodbye is the logout alone.
    if (recipients_) curl_easy_setopt(curl_, CURLOPT_MAIL_RCPT, nullptr);
    curl_slist_free_all(recipients_);
  }
  void Send(const std::string& message);
  bool Stopped() const { return stop_; }

 private:
  void Setup();
  void Check(CURLcode rc) {
    if (rc != CURLE_OK) throw TSendFailed{session_.ErrorText(rc)};
  }
  // The three hooks' common end: let the window run, notice "Прервать".
  void LetWindowRun() {
    observer_.Heartbeat();
    if (observer_.CancelRequested()) stop_ = true;
  }
  static int DebugHook(CURL*, curl_infotype type, char* data, size_t size, void* self);
  static int ProgressHook(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
  static size_t ReadHook(char* buffer, size_t size, size_t count, void* self);

  const tSMTPTaskRecord& task_;
  TTransferObserver& observer_;
  curl_slist* recipients_ = nullptr;
  bool stop_ = false;
  // What the server's last EHLO answer offered.
  std::vector<std::string> ehlo_;
  bool inEhlo_ = false;
  bool inAuth_ = false;
  const std::string* message_ = nullptr;
  size_t sent_ = 0;
  std::chrono::steady_clock::time_point lastBeat_ = std::chrono::steady_clock::now();
  CURL* curl_ = nullptr;  // the session's handles
  CURLU* url_ = nullptr;
  // Last: closed first (the logout), while what the hooks use is still there.
  TCurlSession session_;
};

int TSMTPSession::DebugHook(CURL*, curl_infotype type, char* data, size_t size, void* self) {
  auto* s = static_cast<TSMTPSession*>(self);
  std::string line(data, size);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
    line.pop_back();
  if (type == CURLINFO_HEADER_OUT) {
    std::string verb = Cp1251UpperCase(line.substr(0, line.find(' ')));
    s->inEhlo_ = verb == "EHLO";
    if (s->inEhlo_) s->ehlo_.clear();
    if (verb == "DATA") {
      s->observer_.Phase(txt("Отправка сообщения.."), false);
      s->observer_.Heartbeat();
    }
    // The client's own lines are shown by their command word only; during
    // authentication not even that, as they carry the credentials.
    std::string shown = s->inAuth_ ? std::string("***") : verb;
    if (verb == "AUTH") s->inAuth_ = true;
    if (s->task_.ShowStatus) {
      s->observer_.Progress("2:" + shown);
      s->LetWindowRun();
    }
  } else if (type == CURLINFO_HEADER_IN) {
    if (s->inEhlo_) s->ehlo_.push_back(line);
    if (s->inAuth_ && !StartsWith(line, "334")) s->inAuth_ = false;
    if (s->task_.ShowInfo) {
      s->observer_.Status(line);
      s->LetWindowRun();
    }
  } else if (type == CURLINFO_TEXT) {
    if (s->task_.ShowStatus) {
      s->observer_.Progress("1:" + line);
      s->LetWindowRun();
    }
  }
  return 0;
}

int TSMTPSession::ProgressHook(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* s = static_cast<TSMTPSession*>(self);
  if (s->task_.Heartbeat) {
    auto now = std::chrono::steady_clock::now();
    if (now - s->lastBeat_ >= std::chrono::milliseconds(s->task_.HeartbeatMs)) {
      s->lastBeat_ = now;
      s->LetWindowRun();
    }
  }
  return s->stop_ ? 1 : 0;  // the stop flag fails the current operation
}

size_t TSMTPSession::ReadHook(char* buffer, size_t size, size_t count, void* self) {
  auto* s = static_cast<TSMTPSession*>(self);
  if (s->stop_) return CURL_READFUNC_ABORT;
  size_t n = std::min(size * count, s->message_->size() - s->sent_);
  std::copy_n(s->message_->data() + s->sent_, n, buffer);
  s->sent_ += n;
  return n;
}

void TSMTPSession::Setup() {
  if (!session_.Open({&TSMTPSession::DebugHook, &TSMTPSession::ProgressHook, this}))
    throw TSendFailed{"libcurl"};
  curl_ = session_.Easy();
  url_ = session_.Url();
  std::string host;
  int port = 0;
  if (!SplitHostPort(task_.Host, host, port) || host.empty())
    throw TSendFailed{txt("Неверный адрес сервера ") + task_.Host};
  curl_url_set(url_, CURLUPART_SCHEME, task_.ImplicitSSL ? "smtps" : "smtp", 0);
  if (curl_url_set(url_, CURLUPART_HOST, host.c_str(), 0) != CURLUE_OK)
    throw TSendFailed{txt("Неверный адрес сервера ") + task_.Host};
  if (port) curl_url_set(url_, CURLUPART_PORT, std::to_string(port).c_str(), 0);
  curl_easy_setopt(curl_, CURLOPT_CURLU, url_);
  // A server that accepts the connection and then says nothing (at the
  // greeting, after a command, after the data) ends the send: there may be
  // no cancel button to press.
  const uint32_t timeoutMs = task_.TimeoutMs ? task_.TimeoutMs : kSMTPDefaultTimeout;
  session_.SetTimeouts(timeoutMs, timeoutMs, timeoutMs);
  // Asked for TLS means TLS: a server (or someone in between) that hides
  // STARTTLS must not get the password in the clear.
  if (task_.StartTLS && !task_.ImplicitSSL)
    curl_easy_setopt(curl_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!task_.CAFile.empty()) session_.TrustCAFile(task_.CAFile);
  session_.SetLogin(task_.Login, task_.Password, task_.PasswordEncoded, task_.PasswordKey);
}

void TSMTPSession::Send(const std::string& message) {
  Setup();
  observer_.Phase(txt("Подключение к серверу.."), false);
  observer_.Heartbeat();
  // Login: connect, greet, TLS, authenticate.  libcurl goes on without AUTH
  // when the server offers none, so this step ends with a harmless NOOP and
  // the offer is checked before the sender is named.
  curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, "NOOP");
  Check(session_.Perform());
  bool authOffered = false;
  for (const std::string& line : ehlo_) {
    std::string cap = Cp1251UpperCase(line.size() > 4 ? line.substr(4) : "");
    if (StartsWith(line, "250") && (StartsWith(cap, "AUTH ") || StartsWith(cap, "AUTH=")))
      authOffered = true;
  }
  if (!authOffered || task_.Login.empty())
    throw TSendFailed{txt("Сервер не провёл авторизацию, письмо не отправлено")};

  observer_.Phase(txt("Проверка адресов.."), false);
  std::string from = AddressPart(task_.MailFrom);
  std::string list = task_.MailTo;
  if (!task_.CCTo.empty()) list += "," + task_.CCTo;
  if (!task_.BCCTo.empty()) list += "," + task_.BCCTo;
  std::vector<std::string> entries = SplitAddressList(list);
  if (entries.front().empty() || AddressPart(entries.front()).empty())
    throw TSendFailed{txt("Нет адреса получателя")};
  for (const std::string& entry : entries) {
    std::string address = AddressPart(entry);
    if (address.empty()) continue;
    if (HasLineBreak(address)) throw TSendFailed{txt("Неверный адрес ") + address};
    recipients_ = curl_slist_append(recipients_, ("<" + address + ">").c_str());
  }
  if (HasLineBreak(from)) throw TSendFailed{txt("Неверный адрес ") + from};
  std::string mailFrom = "<" + from + ">";
  // The sender with the message size, the recipients one at a time (libcurl
  // stops at the first refusal), then the data, on the same connection.
  curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, nullptr);
  curl_easy_setopt(curl_, CURLOPT_MAIL_FROM, mailFrom.c_str());
  curl_easy_setopt(curl_, CURLOPT_MAIL_RCPT, recipients_);
  message_ = &message;
  sent_ = 0;
  curl_easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl_, CURLOPT_READFUNCTION, &TSMTPSession::ReadHook);
  curl_easy_setopt(curl_, CURLOPT_READDATA, this);
  curl_easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
  Check(session_.Perform());
}

}  // namespace

TTransferResult SendMailBySMTP(const tSMTPTaskRecord& task, TTransferObserver& observer,
                               bool* messageBuilt) {
  if (messageBuilt) *messageBuilt = false;
  observer.Caption(txt("Отправка:") + task.Subject);
  observer.Phase(txt("Подготовка сообщения.."), false);
  observer.Heartbeat();
  std::string message;
  try {
    message = BuildMimeMessage(task);
  } catch (const std::exception& e) {
    observer.Status(e.what());
    return TTransferResult::Failure;
  }
  if (messageBuilt) *messageBuilt = true;

  bool ok = false, stopped = false;
  std::string error;
  {
    TSMTPSession session(task, observer);
    try {
      session.Send(message);
      ok = true;
    } catch (const TSendFailed& f) {
      error = f.message;
    } catch (const std::exception& e) {
      error = e.what();
    }
    stopped = session.Stopped();
  }  // logout here
  if (ok) {
    observer.Caption(txt("Отправлено:") + task.Subject);
    observer.Phase(txt("Сообщение отправлено"), false);
    return TTransferResult::Success;
  }
  bool cancelled = stopped || observer.CancelRequested();
  if (task.RaiseOnError && !error.empty()) observer.Status(error);
  observer.Phase(cancelled ? txt("Отмена отправки..") : txt("Ошибка отправки.."), true);
  return cancelled ? TTransferResult::Cancelled : TTransferResult::Failure;
}
