#pragma once
// The conversions and limits that every audio primitive shares, written so
// that loops calling them vectorise. Float to 16-bit scales by 32767 and
// truncates toward zero after limiting, so a round trip through float loses
// one step on most values (100 comes back as 99); stored peaks and mixes
// depend on exactly that.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace audio {

// The single-precision value of 1/32767.
constexpr float kShortToFloat = 0.000030518509f;
// Fade gains and pan factors use 32768 as unity.
constexpr int kQ15Unity = 32768;
// The mixers' unity volume.
constexpr int kUnityVolume = 0x7fff;

inline int16_t Limit16(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, -32768, 32767));
}

// A sum that leaves the 16-bit range sticks at the bound on the side of the
// value added.
inline int16_t SaturatingAdd16(int16_t base, int32_t added) {
  return Limit16(static_cast<int32_t>(base) + added);
}

inline float ShortToFloat(int16_t sample) {
  return static_cast<float>(sample) * kShortToFloat;
}

// The product is taken in double precision: in single precision 16-bit 100
// would come back as 100, and stored peaks and mixes expect 99.
inline int16_t FloatToShort(float sample) {
  const double scaled = std::clamp(static_cast<double>(sample) * 32767.0, -32768.0, 32767.0);
  // A NaN sample passes the clamp; it is silence rather than undefined.
  return scaled == scaled ? static_cast<int16_t>(scaled) : int16_t{0};
}

// Truncation toward zero of a double into an int, at the nearer bound when
// the value lies outside (a stream's rate or a caller's factor can be
// anything) and 0 for NaN.
inline int TruncToInt(double value) {
  if (!(value == value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace audio
