#pragma once
// Base64 (RFC 4648, with padding) of the mail's attachments and encoded
// header words.
#include <string>
#include <string_view>

std::string Base64Encode(std::string_view bytes);
