/*
 * Owns a memory device context with a bitmap selected into it, for drawing through dc and checking
 * pixels with At and Count.
 */
#pragma once
// A 32-bit off-screen surface that tests draw into and read back.

#include "platform/gdi/Gdi.h"

namespace treelist_test {

class Surface {
 public:
  Surface(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height puts row 0 at the top, matching the y used by At.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    dc_ = ::CreateCompatibleDC(nullptr);
    bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    old_ = ::SelectObject(dc_, bitmap_);
  }
  // The bitmap is deselected first, because GDI does not delete one that is still selected into a
  // context.
  ~Surface() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  COLORREF At(int x, int y) const { return ::GetPixel(dc_, x, y) & 0xFFFFFF; }
  void Fill(COLORREF colour) {
    BITMAP info{};
    ::GetObject(bitmap_, sizeof info, &info);
    const RECT all{0, 0, info.bmWidth, info.bmHeight};
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc_, &all, brush);
    ::DeleteObject(brush);
  }
  // Pixels of `colour` inside `area`.
  int Count(COLORREF colour, const RECT& area) const {
    int count = 0;
    // Right and bottom are exclusive, as in FillRect, so an area of 0 to 10 covers ten pixels.
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) count += At(x, y) == colour;
    return count;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

}  // namespace treelist_test
