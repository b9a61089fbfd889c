/*
 * Builds the lit picture in the source buffer and copies it over the target at the end, so
 * displaced reads see the target as it came in. Rows go in memory order, and each is overwritten
 * only after the row before it has used it as the one below. The gradient therefore comes from
 * unchanged source pixels.
 */
#include "effects/mix/CReliefEff.h"

#include <algorithm>
#include <cstring>

#include "gfx/dib/DibPixelFunctions.h"

namespace {

// A shift outside 0..30 gives 0, which switches that term off.
int Shift(int value, int shift) { return shift >= 0 && shift < 31 ? value >> shift : 0; }

}  // namespace

void CReliefEff::Apply(uint8_t* target, uint8_t* source, int width, int height) {
  if (!target || !source || width <= 0 || height < 2) return;
  const size_t stride = static_cast<size_t>(DibStride(width, 24));
  const long long radius2 = static_cast<long long>(m_radius) * m_radius;
  for (int y = 1; y < height; ++y) {
    uint8_t* row = source + stride * (y - 1);
    const uint8_t* below = source + stride * y;
    int hPrev = 0;
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = row + 3 * x;
      const int g = pixel[0] + pixel[1] + pixel[2];
      const int h = below[3 * x] + below[3 * x + 1] + below[3 * x + 2];
      const int dx = h - hPrev;
      const int dy = h - g;
      hPrev = h;
      // With a radius of 50, dx 30 and dy 40 just pass, as 2500 is not below 2500.
      if (static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy < radius2) {
        std::memcpy(pixel, target + stride * (y - 1) + 3 * x, 3);
        continue;
      }
      const int tx = std::clamp(x + dx, 0, width - 1);
      const int ty = std::clamp(y + dy, 0, height - 1);
      const uint8_t* from = target + stride * ty + 3 * tx;
      int out[3];
      for (int c = 0; c < 3; ++c) out[c] = std::min(255, from[c] + Shift(pixel[c], m_mixShift));
      // Slopes that differ in sign get no shading. With dx -40, dy -24 and a shade shift of 2,
      // each byte loses 16, stopping at 0.
      if (dx < 0 && dy < 0) {
        const int dark = Shift(-dx - dy, m_shadeShift) & 255;
        for (int& value : out) value = std::max(0, value - dark);
      } else if (dx >= 0 && dy >= 0) {
        const int light = Shift(dx + dy, m_lightShift) & 255;
        for (int& value : out) value = std::min(255, value + light);
      }
      for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(out[c]);
    }
  }
  std::memcpy(target, source, stride * static_cast<size_t>(height - 1));
}
