#pragma once
// MD5 (RFC 1321) of a byte string, for the code-list checksum: Nettle's on
// Linux, the system's CNG provider on Windows.
#include <array>
#include <cstdint>
#include <string_view>

using TMd5Digest = std::array<uint8_t, 16>;

// Raises EAeroError when the platform offers no MD5.
TMd5Digest Md5Digest(std::string_view bytes);
