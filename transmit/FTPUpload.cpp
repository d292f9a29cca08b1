#include "transmit/FTPUpload.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "transmit/CurlErrorText.h"
#include "transmit/CurlSession.h"
#include "transmit/HostPort.h"
#include "transmit/InternetLink.h"

namespace {

constexpr int kDefaultFTPPort = 21;

// How a step ended when it did not simply succeed.
struct TStop {
  TTransferResult result;
};

std::string Num(unsigned long long n) { return std::to_string(n); }

// One easy handle for the whole upload: libcurl keeps its control connection
// between the steps, so login happens once.
class TFTPSession {
 public:
  TFTPSession(const tFTPTaskRecord& task, TTransferObserver& observer)
      : task_(task), observer_(observer) {}
  ~TFTPSession() {
    // Not in use from here on: the session's goodbye is QUIT alone.
    if (list_) curl_easy_setopt(curl_, CURLOPT_POSTQUOTE, nullptr);
    curl_slist_free_all(list_);
  }

  TTransferResult Run();

 private:
  enum class TKind { Probe, Command, Upload };

  void Fail(const std::string& phase, bool red = true) {
    observer_.Phase(phase, red);
    throw TStop{TTransferResult::Failure};
  }
  void CancelPoint() {
    if (observer_.CancelRequested()) throw TStop{TTransferResult::Cancelled};
  }
  bool Init();
  std::string UrlFor(const std::string& fileName);
  CURLcode Perform(const std::string& fileName, TKind kind,
                   const std::vector<std::string>& commands = {});
  // Whether name exists in the upload folder; size gets its size (-1 unknown).
  bool Exists(const std::string& name, long long* size);
  void DeleteTemp();
  std::string ErrorText(CURLcode code) const { return session_.ErrorText(code); }

  static int DebugHook(CURL*, curl_infotype type, char* data, size_t size, void* self);
  static int ProgressHook(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
  static size_t ReadHook(char* buffer, size_t size, size_t count, void* self);

  const tFTPTaskRecord& task_;
  TTransferObserver& observer_;
  curl_slist* list_ = nullptr;
  std::string host_;
  int port_ = kDefaultFTPPort;
  // Upload state, seen by the read hook.
  size_t offset_ = 0;
  size_t chunk_ = 0;
  bool started_ = false;
  bool cancelled_ = false;
  // Whether URLs lead into the upload folder (not while logging in).
  bool inFolder_ = true;
  CURL* curl_ = nullptr;  // the session's handles
  CURLU* url_ = nullptr;
  // Last: closed first, while what the hooks use is still there.
  TCurlSession session_;
};

bool TFTPSession::Init() {
  if (!session_.Open({&TFTPSession::DebugHook, &TFTPSession::ProgressHook, this})) return false;
  curl_ = session_.Easy();
  url_ = session_.Url();
  curl_easy_setopt(curl_, CURLOPT_USERAGENT, "KVD_Mell");
  // The folder is one CWD, as the operator wrote it.
  curl_easy_setopt(curl_, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  if (!task_.Passive) curl_easy_setopt(curl_, CURLOPT_FTPPORT, "-");
  // Every wait has an end, the default one when a setting is 0.
  session_.SetTimeouts(FTPTimeout(task_.ConnectTimeout), FTPTimeout(task_.ReceiveTimeout),
                       FTPTimeout(task_.SendTimeout));
  return true;
}

std::string TFTPSession::UrlFor(const std::string& fileName) {
  // Built part by part, so that nothing in the settings or names can change
  // which server or which command is reached.
  std::string path = "/";
  if (inFolder_ && !task_.RemoteDir.empty()) {
    path += task_.RemoteDir;  // an absolute folder keeps its own leading "/"
    if (path.back() != '/') path += '/';
  }
  path += fileName;
  curl_url_set(url_, CURLUPART_SCHEME, "ftp", 0);
  curl_url_set(url_, CURLUPART_PATH, path.c_str(), CURLU_URLENCODE);
  char* text = nullptr;
  std::string result;
  if (curl_url_get(url_, CURLUPART_URL, &text, 0) == CURLUE_OK) result = text;
  curl_free(text);
  return result;
}

CURLcode TFTPSession::Perform(const std::string& fileName, TKind kind,
                              const std::vector<std::string>& commands) {
  std::string url = UrlFor(fileName);
  if (url.empty()) return CURLE_URL_MALFORMAT;
  curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl_, CURLOPT_NOBODY, kind == TKind::Upload ? 0L : 1L);
  curl_easy_setopt(curl_, CURLOPT_UPLOAD, kind == TKind::Upload ? 1L : 0L);
  if (kind == TKind::Upload) {
    curl_easy_setopt(curl_, CURLOPT_READFUNCTION, &TFTPSession::ReadHook);
    curl_easy_setopt(curl_, CURLOPT_READDATA, this);
    curl_easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(task_.Data.size()));
  }
  if (list_) {
    curl_slist_free_all(list_);
    list_ = nullptr;
  }
  for (const std::string& c : commands) list_ = curl_slist_append(list_, c.c_str());
  // After the folder change, so that the commands act inside the folder.
  curl_easy_setopt(curl_, CURLOPT_POSTQUOTE, list_);
  return session_.Perform();
}

bool TFTPSession::Exists(const std::string& name, long long* size) {
  CURLcode rc = Perform(name, TKind::Probe);
  if (rc == CURLE_REMOTE_FILE_NOT_FOUND) return false;
  if (rc != CURLE_OK) {
    observer_.Status(ErrorText(rc));
    Fail(txt("Ошибка загрузки"));
  }
  if (size) {
    curl_off_t length = -1;
    curl_easy_getinfo(curl_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    *size = length;
  }
  return true;
}

void TFTPSession::DeleteTemp() {
  if (Perform("", TKind::Command, {"DELE " + task_.TempName}) != CURLE_OK)
    observer_.Status(ErrorText(CURLE_QUOTE_ERROR));
}

int TFTPSession::DebugHook(CURL*, curl_infotype type, char* data, size_t size, void* self) {
  auto* s = static_cast<TFTPSession*>(self);
  std::string line(data, size);
  std::string text;
  switch (type) {
    case CURLINFO_TEXT:
      if (line.find("Trying ") != std::string::npos) {
        size_t at = line.find("Trying ") + 7;
        size_t end = line.find_last_of(':');
        std::string address = line.substr(at, end != std::string::npos && end > at ? end - at : 0);
        s->observer_.Status(txt("IP определен ") + address);
        text = txt("Соединение...");
      } else if (line.rfind("Connected to ", 0) == 0) {
        text = txt("Есть соединение");
      } else if (line.rfind("Closing connection", 0) == 0) {
        text = txt("Закрытие соединения");
      }
      break;
    // Only the byte counts are shown: a command line may carry the password.
    case CURLINFO_HEADER_OUT:
      text = txt("Отправлен запрос ") + Num(size) + txt(" байт отправлено");
      break;
    case CURLINFO_HEADER_IN:
      text = txt("Ответ получен ") + Num(size) + txt(" байт получено");
      break;
    default: break;
  }
  if (!text.empty()) {
    s->observer_.Status(text);
    s->observer_.Heartbeat();
  }
  return 0;
}

int TFTPSession::ProgressHook(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // Waiting on the network: keep the window alive; cancelling waits for the
  // next point where it is safe.
  static_cast<TFTPSession*>(self)->observer_.Heartbeat();
  return 0;
}

size_t TFTPSession::ReadHook(char* buffer, size_t size, size_t count, void* self) {
  auto* s = static_cast<TFTPSession*>(self);
  if (!s->started_) {
    // The server has created the file; this is the cancel point after it.
    s->started_ = true;
    if (s->observer_.CancelRequested()) {
      s->cancelled_ = true;
      return CURL_READFUNC_ABORT;
    }
  } else {
    // The previous chunk is on its way: let the window run, honour "Прервать",
    // then count it.
    s->observer_.Heartbeat();
    if (s->observer_.CancelRequested()) {
      s->cancelled_ = true;
      return CURL_READFUNC_ABORT;
    }
    s->offset_ += s->chunk_;
    const size_t total = s->task_.Data.size();
    if (s->offset_ + s->chunk_ > total) s->chunk_ = total - s->offset_;
    s->observer_.Progress(Num(s->offset_) + "/" + Num(total));
  }
  size_t n = std::min<size_t>(s->chunk_, size * count);
  if (s->offset_ >= s->task_.Data.size()) return 0;
  std::copy_n(s->task_.Data.data() + s->offset_, n, buffer);
  s->chunk_ = n;
  return n;
}

bool SafeName(const std::string& name) {
  return name.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

TTransferResult TFTPSession::Run() {
  observer_.Phase(txt("Инициализация"), false);
  if (!Init()) {
    observer_.Phase(txt("Недоступна WinInet.Dll"), false);
    return TTransferResult::Failure;
  }
  observer_.Phase(txt("Подключение к серверу"), false);
  if (!SplitHostPort(task_.Host, host_, port_) || host_.empty() ||
      curl_url_set(url_, CURLUPART_HOST, host_.c_str(), 0) != CURLUE_OK) {
    observer_.Status(task_.Host);
    Fail(txt("Ошибка подключения к серверу"), false);
  }
  if (port_ == 0) port_ = kDefaultFTPPort;
  curl_url_set(url_, CURLUPART_PORT, Num(port_).c_str(), 0);
  if (task_.ForceConnect && !EnsureInternetLink(host_, port_, task_.ConnectTimeout))
    Fail(txt("Нет соединения с Интернетом"), false);
  // A name with a line break would smuggle commands onto the control
  // connection.
  if (!SafeName(task_.TempName) || !SafeName(task_.RemoteName) || !SafeName(task_.RemoteDir) ||
      task_.TempName.empty())
    Fail(txt("Ошибка загрузки"));

  session_.SetLogin(task_.User, task_.Password, task_.PasswordEncoded, task_.PasswordKey);
  observer_.Status(txt("Определение IP ") + host_);
  // Log in only: the folder change is the next step, with its own message.
  inFolder_ = false;
  CURLcode loginRc = Perform("", TKind::Probe);
  inFolder_ = true;
  if (loginRc != CURLE_OK) {
    observer_.Status(ErrorText(loginRc));
    Fail(txt("Ошибка подключения к серверу"), false);
  }
  CancelPoint();

  if (!task_.RemoteDir.empty()) {
    observer_.Phase(txt("Переход к папке загрузки"), false);
    CURLcode rc = Perform("", TKind::Probe);
    if (rc != CURLE_OK) {
      observer_.Status(ErrorText(rc));
      Fail(txt("Ошибка перехода в папку назначения"), false);
    }
    CancelPoint();
  }

  if (task_.CheckRemoteNames) {
    if (Exists(task_.TempName, nullptr)) {
      observer_.Phase(txt("Временный файл уже существует, отправлена команда на удаление. "
                          "Повторите загрузку.") +
                          task_.TempName,
                      true);
      DeleteTemp();
      throw TStop{TTransferResult::Failure};
    }
    // An empty final name means the file keeps its temporary name.
    if (!task_.RemoteName.empty() && Exists(task_.RemoteName, nullptr))
      Fail(txt("Файл уже существует ") + task_.RemoteName + txt("! Попробуйте повторить загрузку"));
  }

  observer_.Phase(txt("Загрузка бюллетеня"), false);
  chunk_ = std::min<size_t>(task_.ChunkSize, task_.Data.size());
  offset_ = 0;
  observer_.Progress("0/" + Num(task_.Data.size()));
  CURLcode rc = Perform(task_.TempName, TKind::Upload);
  if (cancelled_) {
    DeleteTemp();
    throw TStop{TTransferResult::Cancelled};
  }
  if (rc != CURLE_OK) {
    observer_.Status(ErrorText(rc));
    if (!started_) Fail(txt("Не могу создать файл ") + task_.TempName);
    Fail(txt("Ошибка загрузки бюллетеня ") + ErrorText(rc));
  }
  if (!task_.Data.empty()) {
    // The hook counts a chunk only when it is asked for the next one.
    observer_.Progress(Num(task_.Data.size()) + "/" + Num(task_.Data.size()));
  }

  if (task_.CheckSize) {
    long long size = -1;
    if (!Exists(task_.TempName, &size)) Fail(txt("Файл не найден ") + task_.TempName);
    CancelPoint();
    if (size != static_cast<long long>(task_.Data.size()))
      Fail(txt("Неверный размер файла ") + task_.TempName);
  }

  if (!task_.RemoteName.empty()) {
    observer_.Phase(txt("Переименование ") + task_.TempName, false);
    CURLcode renamed =
        Perform("", TKind::Command, {"RNFR " + task_.TempName, "RNTO " + task_.RemoteName});
    if (renamed != CURLE_OK) {
      observer_.Status(ErrorText(renamed));
      Fail(txt("Файл не переименован ") + task_.TempName);
    }
  }
  return TTransferResult::Success;
}

}  // namespace

TTransferResult UploadByFTP(const tFTPTaskRecord& task, TTransferObserver& observer) {
  std::string item = ExtractFileName(task.ItemName) + "/" + task.RemoteName;
  observer.Caption(txt("Загрузка ") + item);
  TTransferResult result = TTransferResult::Failure;
  {
    TFTPSession session(task, observer);
    try {
      result = session.Run();
    } catch (const TStop& stop) {
      result = stop.result;
    } catch (const std::exception& e) {
      observer.Status(e.what());
      result = observer.CancelRequested() ? TTransferResult::Cancelled : TTransferResult::Failure;
      if (result == TTransferResult::Failure) observer.Phase(txt("Ошибка загрузки"), true);
    }
    if (task.ForceDisconnect) DropInternetLink();
  }  // handles closed here
  if (result == TTransferResult::Success) {
    observer.Caption(txt("Загружен ") + item);
    observer.Phase(txt("Загрузка завершена успешно"), false);
  } else {
    observer.Caption(txt("Ошибка ") + item);
    if (result == TTransferResult::Cancelled)
      observer.Phase(txt("Отмена загрузки бюллетеня"), true);
  }
  return result;
}
