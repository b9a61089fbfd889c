/*
 * Converts positions between whole-pixel POINTs and doubles, either directly or as offsets from
 * the top-left corner of a quad's bounding box. Fractions survive in x and y between steps, and
 * rounding waits for the conversion back.
 */
#include "imaging/record/CDoublePoint.h"

#include <cmath>

#include "imaging/record/CPointQuad.h"

void CDoublePoint::FromPoint(const POINT& point) {
  x = point.x;
  y = point.y;
}

void CDoublePoint::FromQuadOffset(const CPointQuad& quad, const POINT& offset) {
  POINT topLeft{};
  quad.TopLeft(topLeft);
  x = static_cast<double>(topLeft.x) + offset.x;
  y = static_cast<double>(topLeft.y) + offset.y;
}

void CDoublePoint::Rotate(double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  // Both results are computed from the old pair first; writing x early would spoil ny.
  const double nx = c * x - s * y, ny = c * y + s * x;
  x = nx;
  y = ny;
}

POINT CDoublePoint::ToPoint() const { return POINT{static_cast<LONG>(x + 0.5), static_cast<LONG>(y + 0.5)}; }

void CDoublePoint::ToQuadOffset(const CPointQuad& quad, POINT& offset) const {
  offset.x = static_cast<LONG>(x - quad.MinX() + 0.5);
  offset.y = static_cast<LONG>(y - quad.MinY() + 0.5);
}
