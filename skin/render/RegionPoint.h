#pragma once
// One corner of a skinned window's outline: a point measured from the left
// and top edges, or from the right and bottom edges where x or y is negative.

#include <cstdint>

struct RegionPoint {
  int32_t x = 0;
  int32_t y = 0;
  int32_t xFromRight = 0;
  int32_t yFromBottom = 0;
};
