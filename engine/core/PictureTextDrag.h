#pragma once
// Where a dragged picture comment goes: the drag's step in view pixels
// relative to the picture where it stands in the frame, added to the
// comment's position (0..1 of the picture, from its top left).

#include <cstdint>

#include "platform/base/WinTypes.h"

struct PictureTextPosition {
  double x = 0;
  double y = 0;
};

// `drag`: the last point taken and the current one (x0, y0, x1, y1), top-down.
// `picture`: the size the picture takes in `frame`. Each coordinate stays in
// 0..1.
PictureTextPosition MovePictureText(PictureTextPosition current, const int32_t drag[4], SIZE frame, SIZE picture);
