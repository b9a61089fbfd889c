/*
 * Adjusts rectangles in place by margins, where a negative margin stands for a fixed size, and
 * reads or converts window rectangles for such layouts.
 */
#include "skin/core/assistant/AssistantGeometry.h"

RECT* ResolveNegativeMargins(RECT* rect, const RECT& margins) {
  if (!rect) return nullptr;
  // Left and top are resolved before right and bottom, from edges the caller has already moved.
  // Deflating 0..200 by left -20 and right 5 first gives -20..195, then left = 195 - 20 = 175, so
  // the width is exactly 20.
  if (margins.left < 0) rect->left = rect->right + margins.left;
  if (margins.top < 0) rect->top = rect->bottom + margins.top;
  if (margins.right < 0) rect->right = rect->left - margins.right;
  if (margins.bottom < 0) rect->bottom = rect->top - margins.bottom;
  return rect;
}

RECT* DeflateByMargins(RECT* rect, const RECT& margins) {
  if (!rect) return nullptr;
  rect->left += margins.left;
  rect->top += margins.top;
  rect->right -= margins.right;
  rect->bottom -= margins.bottom;
  return ResolveNegativeMargins(rect, margins);
}

RECT* InflateByMargins(RECT* rect, const RECT& margins) {
  if (!rect) return nullptr;
  rect->left -= margins.left;
  rect->top -= margins.top;
  rect->right += margins.right;
  rect->bottom += margins.bottom;
  return ResolveNegativeMargins(rect, margins);
}

bool GetWindowRectOrEmpty(const CWnd* window, RECT* rect) {
  if (!rect) return false;
  if (!window || !window->GetSafeHwnd()) {
    *rect = RECT{0, 0, 0, 0};
    return false;
  }
  window->GetWindowRect(rect);
  return true;
}

// The rectangle is written only once a parent is found, so it is unchanged when the result is
// false.
bool ScreenToParentClient(const CWnd* part, RECT* rect) {
  if (!part || !rect || !part->GetSafeHwnd()) return false;
  CWnd* parent = part->GetParent();
  if (!parent) return false;
  parent->ScreenToClient(rect);
  return true;
}
