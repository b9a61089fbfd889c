#pragma once
// One found face in pixels of the scanned bitmap: x from the first pixel of
// a row, y in memory row order from the first row; width equals height.

#include <cstdint>

struct S_FaceRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t members = 0;
  int32_t suppressed = 0;
};
