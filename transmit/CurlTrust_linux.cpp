#ifndef _WIN32
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "base/FsPath.h"
#include "transmit/CurlSession.h"

// Linux (libcurl on OpenSSL): the station's own CA is trusted besides the
// system's, not instead of it, so it goes into the store libcurl has already
// filled with the system's CAs.
namespace {

CURLcode AddCAFile(CURL*, void* context, void* caFile) {
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
  if (!store || X509_STORE_load_file(store, static_cast<std::string*>(caFile)->c_str()) != 1)
    return CURLE_SSL_CACERT_BADFILE;
  return CURLE_OK;
}

}  // namespace

void TCurlSession::TrustCAFile(const std::string& caFile) {
  caFile_ = FsPath(caFile).string();
  // The store is made afresh for each transfer, so the hook adds to the
  // system's CAs every time rather than to a cached store once.
  curl_easy_setopt(easy_, CURLOPT_CA_CACHE_TIMEOUT, 0L);
  curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, &AddCAFile);
  curl_easy_setopt(easy_, CURLOPT_SSL_CTX_DATA, &caFile_);
}
#endif
