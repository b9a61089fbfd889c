/*
 * Computes with rectangles given by their edges. Setting, moving and growing go through SetRect,
 * and the set operations build on IsRectEmpty and IntersectRect. Results are worked out before the
 * destination is written, so it may be one of the sources.
 */
#include "platform/base/RectFunctions.h"

#include <algorithm>

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT destination, const RECT* source) {
  if (!destination || !source) return FALSE;
  *destination = *source;
  return TRUE;
}

// A null pointer counts as empty, and so do reversed edges.
BOOL IsRectEmpty(const RECT* rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL PtInRect(const RECT* rect, POINT point) {
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

// Compares edges only, so two empty rectangles at different places are not equal.
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  return SetRect(rect, WrapAdd(rect->left, dx), WrapAdd(rect->top, dy), WrapAdd(rect->right, dx),
                 WrapAdd(rect->bottom, dy));
}

// Negative amounts shrink. Taking 6 off each side of a width from 0 to 10 leaves left 6 and right
// 4, which IsRectEmpty reports as empty.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  return SetRect(rect, WrapSub(rect->left, dx), WrapSub(rect->top, dy), WrapAdd(rect->right, dx),
                 WrapAdd(rect->bottom, dy));
}

BOOL IntersectRect(LPRECT destination, const RECT* a, const RECT* b) {
  if (!destination || !a || !b) return FALSE;
  const RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
               std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(&r)) {
    SetRectEmpty(destination);
    return FALSE;
  }
  *destination = r;
  return TRUE;
}

BOOL UnionRect(LPRECT destination, const RECT* a, const RECT* b) {
  if (!destination || !a || !b) return FALSE;
  if (IsRectEmpty(a) && IsRectEmpty(b)) {
    SetRectEmpty(destination);
    return FALSE;
  }
  if (IsRectEmpty(a)) return CopyRect(destination, b);
  if (IsRectEmpty(b)) return CopyRect(destination, a);
  return SetRect(destination, std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                 std::max(a->bottom, b->bottom));
}

BOOL SubtractRect(LPRECT destination, const RECT* a, const RECT* b) {
  if (!destination || !a || !b) return FALSE;
  if (IsRectEmpty(a)) {
    SetRectEmpty(destination);
    return FALSE;
  }
  RECT overlap;
  RECT result = *a;
  // Without an overlap `result` is still `a`, and the function succeeds.
  if (IntersectRect(&overlap, a, b)) {
    if (EqualRect(&overlap, a)) {
      SetRectEmpty(destination);
      return FALSE;
    }
    // The overlap spans the full height, so a side can be cut: {0,0,10,10} without {6,-5,20,20}
    // overlaps in {6,0,10,10} and leaves {0,0,6,10}. A strip through the middle touches neither
    // side and leaves `a` whole.
    if (overlap.top == a->top && overlap.bottom == a->bottom) {
      if (overlap.left == a->left) result.left = overlap.right;
      else if (overlap.right == a->right) result.right = overlap.left;
    } else if (overlap.left == a->left && overlap.right == a->right) {
      if (overlap.top == a->top) result.top = overlap.bottom;
      else if (overlap.bottom == a->bottom) result.bottom = overlap.top;
    }
  }
  *destination = result;
  return TRUE;
}
