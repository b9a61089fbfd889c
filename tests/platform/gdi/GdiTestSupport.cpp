/*
 * Builds the in-memory surface that the GDI tests draw on: a 32-bit DIB section selected into its
 * own memory DC, its pixels open to direct access.
 */
#include "tests/platform/gdi/GdiTestSupport.h"

namespace lumira::test {

BITMAPINFO Header32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

TestCanvas::TestCanvas(int width, int height, uint32_t fill) : width_(width), height_(height) {
  // The negative height stores row 0 first, so At(x, y) can index y * width + x.
  BITMAPINFO info = Header32(width, -height);
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<uint32_t*>(bits);
  dc_ = CreateCompatibleDC(nullptr);
  old_ = SelectObject(dc_, bitmap_);
  Fill(fill);
}

TestCanvas::~TestCanvas() {
  // DeleteObject fails on a bitmap still selected into a DC, so the old one goes back first.
  SelectObject(dc_, old_);
  DeleteDC(dc_);
  DeleteObject(bitmap_);
}

void TestCanvas::Fill(uint32_t v) {
  for (int i = 0; i < width_ * height_; ++i) bits_[i] = v;
}

}  // namespace lumira::test
