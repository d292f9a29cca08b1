/*
 * Turns a failed libcurl call into operator text, preferring the handle's error buffer and
 * wrapping time-outs in an explanation.
 */
#include "transmit/CurlErrorText.h"

#include "base/CodePage.h"

std::string CurlErrorText(CURLcode rc, const char* errorBuffer) {
  std::string text = errorBuffer && errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc);
  if (rc == CURLE_OPERATION_TIMEDOUT)
    text = txt("Сервер не отвечает, время ожидания истекло (") + text + ")";
  return text;
}
