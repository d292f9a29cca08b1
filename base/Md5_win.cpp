/*
 * Computes MD5 with Windows CNG: it opens the algorithm provider, checks that the reported hash
 * length equals the 16-byte digest, creates a hash object, feeds the bytes in chunks and finishes
 * into the digest. The two holder types close their handles on return and on the throw alike. Any
 * failed step becomes one EAeroError.
 */
#ifdef _WIN32
#include <windows.h>

#include <bcrypt.h>

#include <algorithm>

#include "base/Error.h"
#include "base/Md5.h"

namespace {

// The algorithm provider and the hash object, closed however the call ends.
struct TMd5Provider {
  BCRYPT_ALG_HANDLE handle = nullptr;
  ~TMd5Provider() {
    if (handle != nullptr) BCryptCloseAlgorithmProvider(handle, 0);
  }
};
struct TMd5Hash {
  BCRYPT_HASH_HANDLE handle = nullptr;
  ~TMd5Hash() {
    if (handle != nullptr) BCryptDestroyHash(handle);
  }
};

// NTSTATUS success and informational codes are non-negative, while warning and error codes have
// the high bit set.
bool Ok(NTSTATUS status) { return status >= 0; }

}  // namespace

TMd5Digest Md5Digest(std::string_view bytes) {
  TMd5Provider provider;
  TMd5Hash hash;
  TMd5Digest digest{};
  DWORD length = 0, got = 0;
  bool ok = Ok(BCryptOpenAlgorithmProvider(&provider.handle, BCRYPT_MD5_ALGORITHM, nullptr, 0)) &&
            Ok(BCryptGetProperty(provider.handle, BCRYPT_HASH_LENGTH,
                                 reinterpret_cast<PUCHAR>(&length), sizeof length, &got, 0)) &&
            length == digest.size() &&
            Ok(BCryptCreateHash(provider.handle, &hash.handle, nullptr, 0, nullptr, 0, 0));
  // BCryptHashData takes at most 4 GiB per call.
  for (size_t done = 0; ok && done < bytes.size();) {
    // Chunks of at most 2^30 bytes keep each length within a ULONG.
    const ULONG chunk = static_cast<ULONG>(std::min<size_t>(bytes.size() - done, 1u << 30));
    ok = Ok(BCryptHashData(
        hash.handle, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + done)), chunk, 0));
    done += chunk;
  }
  ok = ok && Ok(BCryptFinishHash(hash.handle, digest.data(), static_cast<ULONG>(digest.size()), 0));
  if (!ok) throw EAeroError("MD5 is not available");
  return digest;
}
#endif
