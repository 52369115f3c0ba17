#pragma once
// MD5 (RFC 1321) as 32 lower-case hexadecimal digits, high nibble first.
#include <cstdint>

// Writes exactly 32 characters to `out`; no terminator.
void MD5HexDigest(const void* data, uint32_t length, char out[32]);
