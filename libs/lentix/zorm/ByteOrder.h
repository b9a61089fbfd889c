/*
 * Builds numbers from bytes with shifts and splits them the same way, the 64-bit and float forms
 * resting on the 32-bit pair, so each Put is undone by its Get. No length is passed: the caller
 * guarantees as many bytes as the number is wide.
 */
#pragma once
// Big-endian numbers of the library's binary formats, read and written byte
// by byte so that neither the host's order nor alignment matters.

#include <cstdint>
#include <cstring>

namespace zorm {

inline uint16_t GetBE16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
inline uint32_t GetBE32(const unsigned char* p) {
  // Each byte is widened to unsigned before the shift, since 0x80 or more shifted by 24 would not
  // fit a signed int. Bytes 00 00 01 02 give 258.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
inline uint64_t GetBE64(const unsigned char* p) { return (uint64_t{GetBE32(p)} << 32) | GetBE32(p + 4); }
inline float GetBEFloat(const unsigned char* p) {
  const uint32_t bits = GetBE32(p);
  float value;
  // Copies the bit pattern without converting the value: 3F 80 00 00 becomes 1.0f.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline void PutBE16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v >> 8);
  p[1] = static_cast<unsigned char>(v);
}
inline void PutBE32(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}
inline void PutBE64(unsigned char* p, uint64_t v) {
  PutBE32(p, static_cast<uint32_t>(v >> 32));
  PutBE32(p + 4, static_cast<uint32_t>(v));
}
inline void PutBEFloat(unsigned char* p, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutBE32(p, bits);
}

}  // namespace zorm
