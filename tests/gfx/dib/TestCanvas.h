#pragma once
// The drawing tests' canvas (a memory device context over a top-down 32-bit
// section) with its pixels read and filled as COLORREF values.

#include <cstdint>

#include "tests/platform/gdi/GdiTestSupport.h"

namespace gfx_test {

class Canvas : public lumira::test::TestCanvas {
 public:
  Canvas(int width, int height, COLORREF fill = 0)
      : TestCanvas(width, height, (GetRValue(fill) << 16) | (GetGValue(fill) << 8) | GetBValue(fill)) {}

  int Width() const { return width(); }
  int Height() const { return height(); }
  COLORREF At(int x, int y) const {
    const uint32_t p = TestCanvas::At(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
};

}  // namespace gfx_test
