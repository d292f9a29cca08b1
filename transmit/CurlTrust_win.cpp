#ifdef _WIN32
#include "base/CodePage.h"
#include "transmit/CurlSession.h"

// Windows (libcurl on Schannel): Schannel verifies the server against the CAs
// of the file alone when one is named; libcurl takes the path as UTF-8.  A
// station that names a CA file names the CA of its own server, so the
// system's CAs are not needed beside it.
void TCurlSession::TrustCAFile(const std::string& caFile) {
  caFile_ = Cp1251ToUtf8(caFile);
  curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile_.c_str());
}
#endif
