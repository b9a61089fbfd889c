/*
 * Gives points, sizes and rectangles value arithmetic. Coordinate sums go through WrapAdd and
 * WrapSub instead of the plain operators, whose signed overflow is undefined in C++. Binary
 * operators mostly copy the left side and apply the compound form to the copy, so a change to a
 * compound operator changes both. CRect passes much of its work to the free functions of the same
 * names.
 */
#pragma once
// The class library's small geometry values over the Win32 records: CPoint
// over POINT, CSize over SIZE, CRect over RECT. They add no data, so a CRect
// can be passed wherever a RECT pointer is expected.

#include "platform/base/RectFunctions.h"
#include "platform/base/WinTypes.h"

// CPoint's operators name both types before they are defined, which is why those returning them
// have their bodies in the source file.
class CSize;
class CRect;

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int initX, int initY) : POINT{initX, initY} {}
  CPoint(POINT p) : POINT(p) {}  // NOLINT
  explicit CPoint(SIZE s) : POINT{s.cx, s.cy} {}
  // Signed 16-bit coordinates packed as in a mouse message's LPARAM.
  explicit CPoint(LPARAM packed) : POINT{GET_X_LPARAM(packed), GET_Y_LPARAM(packed)} {}

  void SetPoint(int newX, int newY) { x = newX, y = newY; }
  void Offset(int dx, int dy) { x = WrapAdd(x, dx), y = WrapAdd(y, dy); }
  void Offset(POINT p) { Offset(p.x, p.y); }
  void Offset(SIZE s) { Offset(s.cx, s.cy); }

  bool operator==(POINT p) const { return x == p.x && y == p.y; }
  // An exact match for two CPoints; with the POINT form alone, C++20's reversed candidate would
  // fit equally well and make the comparison ambiguous. The cast selects the POINT form, without
  // which this would call itself.
  bool operator==(const CPoint& p) const { return *this == static_cast<POINT>(p); }
  CPoint& operator+=(SIZE s) { return Offset(s), *this; }
  // Negation is written as WrapSub(0, n) because unary minus overflows for the smallest int.
  CPoint& operator-=(SIZE s) { return Offset(WrapSub(0, s.cx), WrapSub(0, s.cy)), *this; }
  CPoint& operator+=(POINT p) { return Offset(p), *this; }
  CPoint& operator-=(POINT p) { return Offset(WrapSub(0, p.x), WrapSub(0, p.y)), *this; }
  CPoint operator+(SIZE s) const { return CPoint(*this) += s; }
  CPoint operator-(SIZE s) const { return CPoint(*this) -= s; }
  CPoint operator+(POINT p) const { return CPoint(*this) += p; }
  // The distance between two points is a size, whereas a point minus a SIZE stays a point: (5, 7)
  // minus the point (2, 3) is the size (3, 4).
  CSize operator-(POINT p) const;
  CPoint operator-() const { return CPoint(WrapSub(0, x), WrapSub(0, y)); }
  CRect operator+(const RECT& r) const;
  CRect operator-(const RECT& r) const;
};

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int initCx, int initCy) : SIZE{initCx, initCy} {}
  CSize(SIZE s) : SIZE(s) {}  // NOLINT
  explicit CSize(POINT p) : SIZE{p.x, p.y} {}
  // Width in the low word, height in the high word.
  explicit CSize(DWORD packed) : SIZE{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))} {}

  void SetSize(int newCx, int newCy) { cx = newCx, cy = newCy; }

  bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
  bool operator==(const CSize& s) const { return *this == static_cast<SIZE>(s); }
  CSize& operator+=(SIZE s) { return cx = WrapAdd(cx, s.cx), cy = WrapAdd(cy, s.cy), *this; }
  CSize& operator-=(SIZE s) { return cx = WrapSub(cx, s.cx), cy = WrapSub(cy, s.cy), *this; }
  CSize operator+(SIZE s) const { return CSize(*this) += s; }
  CSize operator-(SIZE s) const { return CSize(*this) -= s; }
  CSize operator-() const { return CSize(WrapSub(0, cx), WrapSub(0, cy)); }
  CPoint operator+(POINT p) const { return CPoint(p) += *this; }
  // Both sides change type so that the result is a point; subtracting one point from another would
  // give a CSize.
  CPoint operator-(POINT p) const { return CPoint(*this) - CSize(p); }
  CRect operator+(const RECT& r) const;
  CRect operator-(const RECT& r) const;
};

// The edges are stored as given and nothing orders them, so Width and Height can be negative until
// NormalizeRect is called.
class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}  // NOLINT
  // A null pointer gives the all-zero rectangle.
  explicit CRect(const RECT* r) : RECT(r ? *r : RECT{0, 0, 0, 0}) {}
  // Position (10, 20) with size (30, 40) gives the edges 10, 20, 40, 60.
  CRect(POINT topLeft, SIZE size)
      : RECT{topLeft.x, topLeft.y, WrapAdd(topLeft.x, size.cx), WrapAdd(topLeft.y, size.cy)} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  int Width() const { return WrapSub(right, left); }
  int Height() const { return WrapSub(bottom, top); }
  CSize Size() const { return CSize(Width(), Height()); }
  // Views left and top in place as a point, so writing through the reference moves that corner
  // only. This relies on RECT storing left, top, right, bottom in that order and on CPoint adding
  // no data; the reference must not outlive the rectangle.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
  CPoint CenterPoint() const;

  // Lets a CRect go without an address operator to functions that take a RECT pointer.
  operator LPRECT() { return this; }  // NOLINT
  operator LPCRECT() const { return this; }  // NOLINT

  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
  BOOL EqualRect(const RECT* r) const { return ::EqualRect(this, r); }
  void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
  void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void CopyRect(const RECT* r) { ::CopyRect(this, r); }

  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
  // The four fields are read as margins for the four sides, not as coordinates. The pointer must
  // not be null.
  void InflateRect(const RECT* r) { InflateRect(r->left, r->top, r->right, r->bottom); }
  void InflateRect(int l, int t, int r, int b);
  // Shrinking is growing by the negated amounts, so the edge arithmetic lives in InflateRect
  // alone.
  void DeflateRect(int dx, int dy) { InflateRect(WrapSub(0, dx), WrapSub(0, dy)); }
  void DeflateRect(SIZE s) { DeflateRect(s.cx, s.cy); }
  void DeflateRect(const RECT* r) { DeflateRect(r->left, r->top, r->right, r->bottom); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(WrapSub(0, l), WrapSub(0, t), WrapSub(0, r), WrapSub(0, b)); }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
  // Shifts both vertical edges by the same distance, so the width stays: left 10 and right 30
  // moved to 5 become 5 and 25.
  void MoveToX(int x) { OffsetRect(WrapSub(x, left), 0); }
  void MoveToY(int y) { OffsetRect(0, WrapSub(y, top)); }
  void MoveToXY(int x, int y) { MoveToX(x), MoveToY(y); }
  void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
  // Swaps edges so that left <= right and top <= bottom.
  void NormalizeRect();

  BOOL IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
  BOOL UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }
  BOOL SubtractRect(const RECT* a, const RECT* b) { return ::SubtractRect(this, a, b); }

  bool operator==(const RECT& r) const { return ::EqualRect(this, &r); }
  bool operator==(const CRect& r) const { return ::EqualRect(this, &r); }
  CRect& operator+=(POINT p) { return OffsetRect(p), *this; }
  CRect& operator+=(SIZE s) { return OffsetRect(s), *this; }
  // Adding a rectangle grows this one by four margins, whereas adding a point or size shifts it;
  // the union is the | operator.
  CRect& operator+=(const RECT& r) { return InflateRect(&r), *this; }
  CRect& operator-=(POINT p) { return OffsetRect(WrapSub(0, p.x), WrapSub(0, p.y)), *this; }
  CRect& operator-=(SIZE s) { return OffsetRect(WrapSub(0, s.cx), WrapSub(0, s.cy)), *this; }
  CRect& operator-=(const RECT& r) { return DeflateRect(&r), *this; }
  // The copy keeps the source apart from the destination, which is this same rectangle. The
  // temporary lives until the call has returned.
  CRect& operator&=(const RECT& r) { return IntersectRect(CRect(*this), &r), *this; }
  CRect& operator|=(const RECT& r) { return UnionRect(CRect(*this), &r), *this; }
  CRect operator+(POINT p) const { return CRect(*this) += p; }
  CRect operator+(SIZE s) const { return CRect(*this) += s; }
  CRect operator+(const RECT& r) const { return CRect(*this) += r; }
  CRect operator-(POINT p) const { return CRect(*this) -= p; }
  CRect operator-(SIZE s) const { return CRect(*this) -= s; }
  CRect operator-(const RECT& r) const { return CRect(*this) -= r; }
  CRect operator&(const RECT& r) const { return CRect(*this) &= r; }
  CRect operator|(const RECT& r) const { return CRect(*this) |= r; }
};
