/*
 * Defines the geometry members that need the complete CRect or take more than a line.
 */
#include "platform/base/Geometry.h"

#include <utility>

CSize CPoint::operator-(POINT p) const { return CSize(WrapSub(x, p.x), WrapSub(y, p.y)); }

CRect CPoint::operator+(const RECT& r) const { return CRect(r) + *this; }

// The rectangle is moved back by the point, not the reverse: (2, 3) minus (10, 10, 20, 20) gives
// (8, 7, 18, 17).
CRect CPoint::operator-(const RECT& r) const { return CRect(r) - *this; }

CRect CSize::operator+(const RECT& r) const { return CRect(r) + *this; }

CRect CSize::operator-(const RECT& r) const { return CRect(r) - *this; }

CPoint CRect::CenterPoint() const {
  // Halved in 64 bits so that large coordinates do not overflow.
  return CPoint(static_cast<int>((static_cast<INT64>(left) + right) / 2),
                static_cast<int>((static_cast<INT64>(top) + bottom) / 2));
}

// Positive amounts push each edge outward: (10, 10, 20, 20) with 1, 2, 3, 4 becomes (9, 8, 23,
// 24).
void CRect::InflateRect(int l, int t, int r, int b) {
  left = WrapSub(left, l);
  top = WrapSub(top, t);
  right = WrapAdd(right, r);
  bottom = WrapAdd(bottom, b);
}

void CRect::NormalizeRect() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}
