#ifndef _WIN32
#include <nettle/md5.h>

#include <tuple>

#include "base/Md5.h"

// Nettle's MD5 is a plain function of the bytes: no library start-up, no
// configuration read (OpenSSL's first digest loads its configuration and
// providers, a good part of the program's start-up before the window).
TMd5Digest Md5Digest(std::string_view bytes) {
  md5_ctx context;
  md5_init(&context);
  md5_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  TMd5Digest digest;
  static_assert(MD5_DIGEST_SIZE == std::tuple_size_v<TMd5Digest>);
  md5_digest(&context, digest.size(), digest.data());
  return digest;
}
#endif
