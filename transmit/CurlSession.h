#pragma once
// The libcurl session the FTP and SMTP engines share: one easy handle and one
// URL handle for a whole transfer, with what every transfer of ours sets on
// them (no signals, no proxy, the error buffer, the engine's debug and
// progress hooks, replies of the server discarded, every wait with an end)
// and the password, held unscrambled only while the session lives and wiped
// when it ends.
#include <curl/curl.h>

#include <cstdint>
#include <string>

// The engine's hooks, called with the engine as their last argument.
struct tCurlHooks {
  curl_debug_callback Debug;
  curl_xferinfo_callback Progress;
  void* Engine;
};

class TCurlSession {
 public:
  TCurlSession() = default;
  // Closes the connection (libcurl says goodbye to the server, through the
  // debug hook) and wipes the password.  An engine declares its session last,
  // so that the hooks still find the engine whole while it closes.
  ~TCurlSession();
  TCurlSession(const TCurlSession&) = delete;
  TCurlSession& operator=(const TCurlSession&) = delete;

  // Makes the handles and sets the common options; false when libcurl gives
  // no handle.
  bool Open(const tCurlHooks& hooks);
  // The waits, in ms: the connection, each answer of the server, and the
  // data, where a transfer that moves nothing for stallMs counts as timed
  // out.  libcurl takes the last two in whole seconds, rounded up.
  void SetTimeouts(uint32_t connectMs, uint32_t answerMs, uint32_t stallMs);
  // The login; password is stored or scrambled (key, as the settings hold
  // it) and kept unscrambled until the session ends.
  void SetLogin(const std::string& user, const std::string& password, bool encoded,
                const std::string& key);

  // A CA file (a Windows-1251 path, as the settings hold it) for a
  // station's own server; see CurlTrust_linux.cpp and CurlTrust_win.cpp for
  // how each platform's TLS takes it.
  void TrustCAFile(const std::string& caFile);

  CURL* Easy() const { return easy_; }
  CURLU* Url() const { return url_; }
  // Runs the transfer set up on the handle, its error buffer emptied first.
  CURLcode Perform();
  // The words for a failed call: libcurl's error buffer or the code's text.
  std::string ErrorText(CURLcode code) const;

 private:
  CURL* easy_ = nullptr;
  CURLU* url_ = nullptr;
  std::string password_;
  std::string caFile_;  // in the platform's path encoding, for libcurl
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};
