/*
 * Reads an icon's colour and mask bitmaps as 32-bit rows of the same size and merges them into one
 * ARGB picture. The mask counts only when no pixel carries alpha.
 */
#include "platform/display/IconPicture.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

namespace lumira::display {

std::vector<uint32_t> IconPicture(const ICONINFO& info, int* width, int* height) {
  BITMAP bitmap{};
  if (!info.hbmColor || !GetObject(info.hbmColor, sizeof bitmap, &bitmap)) return {};
  *width = bitmap.bmWidth;
  *height = bitmap.bmHeight;
  BITMAPINFO request{};
  request.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), *width, -*height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<uint32_t> pixels(static_cast<size_t>(*width) * static_cast<size_t>(*height));
  // Zeros stand in for a missing mask and leave every pixel opaque.
  std::vector<uint32_t> mask(pixels.size(), 0);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(*height), pixels.data(), &request, DIB_RGB_COLORS);
  if (info.hbmMask)
    GetDIBits(screen, info.hbmMask, 0, static_cast<UINT>(*height), mask.data(), &request, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  bool alpha = false;
  for (uint32_t p : pixels) alpha = alpha || (p >> 24) != 0;
  // A white mask pixel gives 0; under a black one the colour becomes opaque, 0x00102030 turning
  // into 0xFF102030.
  if (!alpha)
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (mask[i] & 0xFFFFFF) ? 0 : (pixels[i] | 0xFF000000u);
  return pixels;
}

}  // namespace lumira::display
