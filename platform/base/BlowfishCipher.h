#pragma once
// Blowfish in electronic-codebook mode over a buffer, for file formats whose
// writers read each 8-byte block as two little-endian 32-bit halves (the
// first four bytes the left half) instead of the cipher's usual big-endian
// order. The key schedule is the standard one; a tail of fewer than eight
// bytes is left as it is.

#include <cstddef>
#include <cstdint>

namespace platform {

// False when the key length is below 8 or above 56 bytes; the buffer is then
// unchanged.
bool BlowfishEcbLittleEndian(const uint8_t* key, size_t keyLength, uint8_t* data, size_t count, bool encipher);

}  // namespace platform
