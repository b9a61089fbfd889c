#pragma once
// The sizes of picture this program makes or reads: positive width and
// height, a known depth, and at most 2^27 pixels, so that a forged header
// can neither overflow a size computation nor exhaust memory.

#include <cstdint>

constexpr int64_t kMaxDibPixels = int64_t{1} << 27;

inline bool IsAcceptedDibSize(int64_t width, int64_t height, int bitCount) {
  if (width <= 0 || height <= 0 || width * height > kMaxDibPixels) return false;
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}
