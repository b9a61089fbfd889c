#pragma once
// Small images made by the tests, addressed as the picture shows them, and
// the scan every descriptor test applies to its output: no NaN, no infinity.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "libs/lentix/IppImage.h"
#include "libs/lentix/util/ipp_process/IppProcess.h"

namespace lentix_test {

// pixel(x, y, channel) with y counted from the top.
inline IppImage MakeImage(int width, int height, unsigned channels, int32_t format, int32_t orientation,
                          const std::function<int(int, int, int)>& pixel) {
  IppImage image(format);
  image.allocate(height, width, channels, kDepth8u, false, format, orientation);
  for (int y = 0; y < height; ++y) {
    unsigned char* row = PictureRow(image, y);
    for (int x = 0; x < width; ++x) {
      for (unsigned c = 0; c < channels; ++c) {
        row[x * channels + c] = static_cast<unsigned char>(pixel(x, y, static_cast<int>(c)));
      }
    }
  }
  return image;
}

inline ::testing::AssertionResult AllFinite(const float* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!std::isfinite(values[i])) {
      return ::testing::AssertionFailure() << "value " << i << " is " << values[i];
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult AllFinite(const std::vector<float>& values) {
  return AllFinite(values.data(), values.size());
}

}  // namespace lentix_test
