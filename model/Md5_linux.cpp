/*
 * Computes MD5 through OpenSSL's EVP interface on non-Windows builds and returns the 16-byte
 * digest, or raises EAeroError when the digest fails.
 */
#ifndef _WIN32
#include <openssl/evp.h>

#include <algorithm>

#include "model/Error.h"
#include "model/Md5.h"

TMd5Digest Md5Digest(std::string_view bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), md, &length, EVP_md5(), nullptr) != 1 ||
      length != 16)
    throw EAeroError("MD5 is not available");
  TMd5Digest digest;
  std::copy(md, md + 16, digest.begin());
  return digest;
}
#endif
