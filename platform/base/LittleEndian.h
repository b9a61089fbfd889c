#pragma once
// Records that go to files, streams and the wire are written field by field,
// little-endian, so that the bytes never depend on this machine's layout.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace le {

template <typename T>
void Put(std::vector<uint8_t>& out, T value) {
  static_assert(std::is_integral_v<T>);
  const auto v = static_cast<std::make_unsigned_t<T>>(value);
  for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads a T at `offset`; false when the bytes run past `size`.
template <typename T>
bool Get(const uint8_t* data, size_t size, size_t offset, T& value) {
  static_assert(std::is_integral_v<T>);
  if (offset > size || size - offset < sizeof(T)) return false;
  std::make_unsigned_t<T> v = 0;
  for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<std::make_unsigned_t<T>>(data[offset + i]) << (8 * i);
  value = static_cast<T>(v);
  return true;
}

// The 32-bit value at `at`, whose four bytes the caller has checked.
inline uint32_t Load32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

inline void Store32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace le
