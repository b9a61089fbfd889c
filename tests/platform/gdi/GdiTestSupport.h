#pragma once
// Small helpers for drawing tests: a memory DC over a fresh 32-bit DIB
// section whose pixels the test reads directly.

#include <cstdint>

#include "platform/gdi/Gdi.h"

namespace lumira::test {

class TestCanvas {
 public:
  // A top-down 32-bit surface of the given size, filled with `fill` (0xAARRGGBB).
  TestCanvas(int width, int height, uint32_t fill = 0);
  ~TestCanvas();
  TestCanvas(const TestCanvas&) = delete;
  TestCanvas& operator=(const TestCanvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  uint32_t At(int x, int y) const { return bits_[y * width_ + x]; }
  void Set(int x, int y, uint32_t v) { bits_[y * width_ + x] = v; }
  void Fill(uint32_t v);
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  uint32_t* bits_ = nullptr;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

BITMAPINFO Header32(int width, int height);

}  // namespace lumira::test
