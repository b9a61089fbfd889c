#include "ui/lists/CRasteredFadeBitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool CRasteredFadeBitmap::EnsureRaster(int width, int height) {
  if (!IsEmpty() && GetWidth() >= width && std::abs(GetHeight()) >= height) return true;
  int side = std::max(width, height);
  if (!IsEmpty()) side = std::max(side, 2 * GetWidth());
  // Rows are never wider than a screen; a larger ask is a caller's fault.
  if (side <= 0 || side > 16384) return false;

  CRV_DIB colour;
  CRV_DIB mask;
  if (!colour.Create(side, side, 24, 0) || !mask.Create(side, side, 1, 2)) return false;
  // The mask keeps the target under its set bits (white) and clears it under
  // the rest; the colour then paints the cleared pixels white, so the set
  // bits must lie exactly under the black colour pixels.
  RGBQUAD* table = mask.GetHeader()->bmiColors;
  table[0] = RGBQUAD{0, 0, 0, 0};
  table[1] = RGBQUAD{255, 255, 255, 0};
  for (int y = 0; y < side; ++y) {
    BYTE* row = colour.GetRow(y);
    for (int x = 0; x < side; ++x) {
      const BYTE value = ((x + y) & 1) ? 255 : 0;
      std::memset(row + 3 * x, value, 3);
    }
    // The most significant bit is the leftmost pixel.
    std::memset(mask.GetRow(y), (y & 1) ? 0x55 : 0xAA, static_cast<size_t>(mask.GetStride()));
  }
  TakeOver(colour);
  Mask().TakeOver(mask);
  return true;
}
