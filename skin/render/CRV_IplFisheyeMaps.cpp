/*
 * Turns the strength into a lens constant k and moves each point along its line through the
 * centre, further the nearer its squared distance comes to k.
 */
#include "skin/render/CRV_IplFisheyeMaps.h"

#include <cmath>

void CRV_IplFisheyeMaps::Prepare() {
  scale = 1;
  centerX = width * 0.5f;
  centerY = height * 0.5f;
  if (parameter == 0) {
    k = 0;
  } else {
    const int squares = width * width + height * height;
    k = static_cast<float>((0.25 * squares + 1) * (99.0 / (static_cast<double>(parameter) * parameter) + 1));
  }
  // This trial call needs scale at 1. If the corner lands at x0 = -30 with centerX 50, scale
  // becomes 50 / 80, which brings it back to 0.
  float x0 = 0, y0 = 0;
  MapPoint(0, 0, &x0, &y0);
  if (centerX - x0 != 0) scale = centerX / (centerX - x0);
}

void CRV_IplFisheyeMaps::MapPoint(int x, int y, float* sourceX, float* sourceY) const {
  const float dx = x - centerX;
  const float dy = y - centerY;
  const float r2 = dx * dx + dy * dy;
  // Inside the lens only: a point at or beyond its radius is not moved.
  const float e = (k < 1 || k - r2 <= 0) ? 0.0f : -2.0f * std::sqrt(r2 / (k - r2));
  const float sx = x - e * dx;
  const float sy = y - e * dy;
  *sourceX = centerX + (sx - centerX) * scale;
  *sourceY = centerY + (sy - centerY) * scale;
}
