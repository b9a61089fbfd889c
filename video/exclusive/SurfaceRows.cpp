/*
 * Checks a packed 24-bit frame and copies it into a surface. ReadFrame turns the raw buffer into a
 * FrameRows, and CopyFrameRows trusts those sizes without seeing the buffer's length.
 */
#include "video/exclusive/SurfaceRows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kHeaderSize = 40;

int32_t ReadInt32(const BYTE* at) {
  uint32_t value = 0;
  std::memcpy(&value, at, 4);
  return static_cast<int32_t>(value);
}

}  // namespace

// Pads to a multiple of 4, as 3 x width + width is one: width 5 gives 15 + 1 = 16.
int FrameStride(int width) { return width * 3 + width % 4; }

bool ReadFrame(const BYTE* frame, size_t size, FrameRows* rows) {
  if (!frame || size < static_cast<size_t>(kHeaderSize)) return false;
  const int width = ReadInt32(frame + 4);
  const int height = ReadInt32(frame + 8);
  // Top-down frames, with a negative height, are refused too. The limit of 32768 a side keeps the
  // size sum below from overflowing.
  if (width <= 0 || height <= 0 || width > 1 << 15 || height > 1 << 15) return false;
  const size_t need = kHeaderSize + static_cast<size_t>(FrameStride(width)) * height;
  if (size < need) return false;
  *rows = {frame + kHeaderSize, width, height, FrameStride(width)};
  return true;
}

bool CopyFrameRows(const FrameRows& frame, const SurfaceRows& surface) {
  const int width = std::min(frame.width, surface.width);
  const int height = std::min(frame.height, surface.height);
  const int depth = surface.bitsPerPixel;
  if (depth != 16 && depth != 24 && depth != 32) return false;
  const bool is555 = surface.greenMask == 0x3E0;
  for (int y = 0; y < height; ++y) {
    // Counted from the frame's full height, so clipping loses the picture's bottom: with 480 rows
    // on a 400-row surface, row 0 reads memory row 479 and memory rows 0 to 79 are dropped.
    const BYTE* in = frame.bottomRow + static_cast<size_t>(frame.height - 1 - y) * frame.stride;
    BYTE* out = surface.pixels + static_cast<size_t>(y) * surface.pitch;
    if (depth == 24) {
      std::memcpy(out, in, static_cast<size_t>(width) * 3);
    } else if (depth == 32) {
      for (int x = 0; x < width; ++x) {
        out[4 * x] = in[3 * x];
        out[4 * x + 1] = in[3 * x + 1];
        out[4 * x + 2] = in[3 * x + 2];
        out[4 * x + 3] = 0;
      }
    } else {
      auto* pixels = reinterpret_cast<uint16_t*>(out);
      for (int x = 0; x < width; ++x) {
        const unsigned b = in[3 * x], g = in[3 * x + 1], r = in[3 * x + 2];
        // Red 255, green 128, blue 0 becomes 0x7E00 in 5-5-5 and 0xFC00 in 5-6-5.
        pixels[x] = static_cast<uint16_t>(is555 ? (r >> 3) << 10 | (g >> 3) << 5 | b >> 3
                                                : (r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
      }
    }
  }
  return true;
}
