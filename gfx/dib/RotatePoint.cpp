#include "gfx/dib/RotatePoint.h"

#include <cmath>

FloatPoint& RotatePoint(FloatPoint& result, const FloatPoint& centre, const FloatPoint& point, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  const float dx = point.x - centre.x, dy = point.y - centre.y;
  result = FloatPoint{c * dx - s * dy + centre.x, s * dx + c * dy + centre.y};
  return result;
}
