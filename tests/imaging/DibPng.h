#pragma once
// A packed 24-bit DIB written as a PNG file, for comparing pictures with
// ImageMagick.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/ImageCodecs.h"

namespace imaging_test {

// The PNG writer takes four bytes a pixel.
inline bool WriteDibPng(const std::string& path, const BITMAPINFOHEADER* dib) {
  const int width = dib->biWidth, height = dib->biHeight;
  const int stride = (width * 3 + 3) & ~3;
  const auto* bits = reinterpret_cast<const uint8_t*>(dib) + dib->biSize;
  std::vector<uint8_t> wide(static_cast<size_t>(width) * 4 * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      std::memcpy(&wide[(static_cast<size_t>(y) * width + x) * 4], bits + static_cast<size_t>(y) * stride + x * 3, 3);
  return lumira::imaging::EncodePngFile(path.c_str(), wide.data(), width, height, true, false);
}

}  // namespace imaging_test
