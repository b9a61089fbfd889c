#include "ui/listview/CRasteredFadeBitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool CRasteredFadeBitmap::EnsureRaster(int width, int height) {
  if (!IsEmpty() && GetWidth() >= width && std::abs(GetHeight()) >= height) return true;
  int n = std::max(width, height);
  if (!IsEmpty()) n = std::max(n, 2 * GetWidth());
  if (n <= 0 || n > 16384) return false;
  CRV_DIB& mask = Mask();
  if (!Create(n, n, 24, 0) || !mask.Create(n, n, 1, 2)) {
    FreeBoth();
    return false;
  }
  RGBQUAD* table = mask.GetHeader()->bmiColors;
  table[0] = RGBQUAD{0, 0, 0, 0};
  table[1] = RGBQUAD{255, 255, 255, 0};
  for (int y = 0; y < n; ++y) {
    BYTE* colour = GetBits() + static_cast<size_t>(y) * GetStride();
    // Even rows start black, odd rows white; the mask's set bits lie under
    // the black pixels, so the target stays there.
    for (int x = 0; x < n; ++x) {
      const BYTE value = ((x + y) & 1) ? 255 : 0;
      std::memset(colour + x * 3, value, 3);
    }
    BYTE* bits = mask.GetBits() + static_cast<size_t>(y) * mask.GetStride();
    std::memset(bits, (y & 1) ? 0x55 : 0xAA, static_cast<size_t>(mask.GetStride()));
  }
  return true;
}
