#include "engine/core/PictureTextDrag.h"

#include <algorithm>

namespace {

// The share of the frame the picture takes along one side: a picture
// narrower than the frame moves its text further for the same step.
double Share(LONG picture, LONG frame) {
  return picture > 0 && picture < frame ? static_cast<double>(picture) / frame : 1.0;
}

}  // namespace

PictureTextPosition MovePictureText(PictureTextPosition current, const int32_t drag[4], SIZE frame, SIZE picture) {
  if (frame.cx <= 0 || frame.cy <= 0) return current;
  // The comment's vertical position counts from the picture's top, as the
  // pointer's does: the text follows the pointer both ways.
  const double x = (drag[2] - drag[0]) / static_cast<double>(frame.cx) / Share(picture.cx, frame.cx) + current.x;
  const double y = (drag[3] - drag[1]) / static_cast<double>(frame.cy) / Share(picture.cy, frame.cy) + current.y;
  return PictureTextPosition{std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0)};
}
