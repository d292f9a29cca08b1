#pragma once
// Reading the bits of an encoded message back, for the tests that check
// single fields without a decoder.
#include <cstdint>
#include <string>

// Reads `width` bits at bit offset `pos` of bytes (most significant first).
uint64_t ReadBits(const std::string& bytes, size_t pos, int width);
