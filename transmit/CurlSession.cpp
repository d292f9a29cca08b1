/*
 * Holds the libcurl setup that every transfer shares. Open makes both handles once and wires in
 * the engine's hooks. SetTimeouts, SetLogin and TrustCAFile then adjust the easy handle. Perform
 * runs each transfer with a freshly emptied error buffer, which ErrorText reads afterwards.
 */
#include "transmit/CurlSession.h"

#include "base/SecretText.h"
#include "transmit/CurlErrorText.h"
#include "transmit/FTPTask.h"

namespace {

// Accepts every byte it is given and drops it, so server replies never go to libcurl's default
// target, standard output.
size_t DiscardHook(char*, size_t size, size_t count, void*) { return size * count; }

// Rounds up to whole seconds: 1 ms gives 1, 1000 gives 1 and 1001 gives 2. The unsigned long long
// sum keeps a value near UINT32_MAX from wrapping.
long WholeSeconds(uint32_t ms) { return static_cast<long>((ms + 999ull) / 1000); }

}  // namespace

TCurlSession::~TCurlSession() {
  if (easy_) curl_easy_cleanup(easy_);  // QUIT on a live connection
  if (url_) curl_url_cleanup(url_);
  WipeSecret(password_);
}

bool TCurlSession::Open(const tCurlHooks& hooks) {
  // A function-local static runs curl_global_init once per process, on the first Open, under the
  // language's thread-safe static initialisation.
  static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)curlReady;
  easy_ = curl_easy_init();
  url_ = curl_url();
  if (!easy_ || !url_) return false;
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_NOPROXY, "*");
  // libcurl writes into this buffer for the life of the handle, which is why it is a member and
  // why Perform clears it before each run.
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(easy_, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(easy_, CURLOPT_DEBUGFUNCTION, hooks.Debug);
  curl_easy_setopt(easy_, CURLOPT_DEBUGDATA, hooks.Engine);
  // Progress calls are off by default; turning them on is what makes the xferinfo hook run.
  curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, hooks.Progress);
  curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, hooks.Engine);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &DiscardHook);
  return true;
}

void TCurlSession::SetTimeouts(uint32_t connectMs, uint32_t answerMs, uint32_t stallMs) {
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectMs));
  curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, WholeSeconds(answerMs));
  // With a floor of 1 byte per second, LOW_SPEED_TIME becomes a stall limit: a transfer that stays
  // below it for that many seconds ends with CURLE_OPERATION_TIMEDOUT.
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, WholeSeconds(stallMs));
}

void TCurlSession::SetLogin(const std::string& user, const std::string& password, bool encoded,
                            const std::string& key) {
  // The previous password is wiped first, so its value does not linger in the string's buffer once
  // it is replaced.
  WipeSecret(password_);
  password_ = encoded ? DecodePassword(key, password) : password;
  curl_easy_setopt(easy_, CURLOPT_USERNAME, user.c_str());
  curl_easy_setopt(easy_, CURLOPT_PASSWORD, password_.c_str());
}

CURLcode TCurlSession::Perform() {
  // Emptied so that ErrorText falls back to the code's text when this run leaves no message.
  errorBuffer_[0] = 0;
  return curl_easy_perform(easy_);
}

std::string TCurlSession::ErrorText(CURLcode code) const {
  return CurlErrorText(code, errorBuffer_);
}
