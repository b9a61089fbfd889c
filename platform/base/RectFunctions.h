#pragma once
// The Win32 functions on RECT. A rectangle includes its left and top edges
// and excludes its right and bottom ones; it is empty when it has no width or
// no height. Coordinates wrap on overflow as 32-bit integers do on Windows.
// Null pointers make the functions fail (FALSE) instead of crashing.

#include "platform/base/WinTypes.h"

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT destination, const RECT* source);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
// Empty result (all zero) and FALSE when the rectangles do not overlap.
BOOL IntersectRect(LPRECT destination, const RECT* a, const RECT* b);
// The bounding rectangle; empty rectangles take no part. FALSE when both are empty.
BOOL UnionRect(LPRECT destination, const RECT* a, const RECT* b);
// `a` without `b` when that is a rectangle (b covers a whole side of a),
// else `a` itself; FALSE when nothing is left.
BOOL SubtractRect(LPRECT destination, const RECT* a, const RECT* b);

// 32-bit addition that wraps instead of overflowing.
constexpr LONG WrapAdd(LONG a, LONG b) {
  return static_cast<LONG>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr LONG WrapSub(LONG a, LONG b) {
  return static_cast<LONG>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
