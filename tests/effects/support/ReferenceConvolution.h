#pragma once
// A plain 2-D correlation of a 24-bit frame with a kernel, edges repeating
// the nearest pixel: the reference the filter effects are held to.

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/effects/support/TestFrame.h"

namespace lumira::test {

inline TestFrame ReferenceConvolution(const TestFrame& in, const std::vector<double>& kernel, int side) {
  TestFrame out = in;
  const int a = side / 2;
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x)
      for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (int j = 0; j < side; ++j)
          for (int i = 0; i < side; ++i) {
            const int sx = std::clamp(x + i - a, 0, in.width - 1);
            const int sy = std::clamp(y + j - a, 0, in.height - 1);
            sum += kernel[static_cast<size_t>(j) * side + i] * in.Pixel(sx, sy)[c];
          }
        out.Pixel(x, y)[c] = static_cast<uint8_t>(std::clamp(static_cast<int>(std::floor(sum + 0.5)), 0, 255));
      }
  return out;
}

// The largest difference of any pixel byte (padding left out).
inline int LargestDifference(const TestFrame& a, const TestFrame& b) {
  int worst = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.Pixel(x, y)[c] - b.Pixel(x, y)[c]));
  return worst;
}

}  // namespace lumira::test
