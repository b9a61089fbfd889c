#pragma once
// A point of two doubles, for positions carried between the target, the
// picture and its rotated frame.

#include "platform/base/WinTypes.h"

class CPointQuad;

class CDoublePoint {
 public:
  CDoublePoint() = default;
  CDoublePoint(double atX, double atY) : x(atX), y(atY) {}

  void FromPoint(const POINT& point);
  // The quad's top-left corner plus `offset`.
  void FromQuadOffset(const CPointQuad& quad, const POINT& offset);
  // About the origin, as CPointQuad::Rotate.
  void Rotate(double radians);
  POINT ToPoint() const;
  // The point relative to the quad's top-left corner, rounded.
  void ToQuadOffset(const CPointQuad& quad, POINT& offset) const;

  double x = 0;
  double y = 0;
};
