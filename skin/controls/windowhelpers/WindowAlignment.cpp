/*
 * Computes a window's new rectangle from a reference rectangle and moves the window there. The two
 * public align functions differ in the reference rectangle they take and in the window whose old
 * area gets invalidated; both go through AlignToRect. The arithmetic runs in screen coordinates in
 * three stages: percent placement, edge anchoring if no axis was placed by percent, then centring.
 * The result is converted to the parent's client coordinates just before SetWindowPos.
 */
#include "skin/controls/windowhelpers/WindowAlignment.h"

#include <cmath>

#include "platform/mfc/CWnd.h"

namespace {

bool Exists(const CWnd* window) { return window && window->GetSafeHwnd() && IsWindow(window->GetSafeHwnd()); }

// Moves `edge` to the reference edge its code names, less the offset; the
// opposite edge follows unless the code's axis may be resized.
void ApplyEdge(DWORD code, LONG& edge, const RECT& reference, LONG& opposite, DWORD flags, int offset) {
  LONG target;
  DWORD resizeFlag;
  switch (code) {
    case RVGUI_LEFT: target = reference.left, resizeFlag = RVGUI_SIZEX; break;
    case RVGUI_RIGHT: target = reference.right, resizeFlag = RVGUI_SIZEX; break;
    case RVGUI_TOP: target = reference.top, resizeFlag = RVGUI_SIZEY; break;
    case RVGUI_BOTTOM: target = reference.bottom, resizeFlag = RVGUI_SIZEY; break;
    default: return;
  }
  // The offset is subtracted for all four edges, so a positive one moves the edge left or up. With
  // the reference's right at 300 and an offset of 10, the edge lands on 290.
  target -= offset;
  const LONG shift = target - edge;
  edge = target;
  // Without the size flag the opposite edge makes the same shift, which keeps the extent; with it
  // the opposite edge stays put and the window stretches.
  if (!(flags & resizeFlag)) opposite += shift;
}

// One axis by percent: true when it placed the rectangle.
bool PlaceByPercent(LONG& low, LONG& high, LONG referenceLow, int size, DWORD lowCode, DWORD highCode,
                    DWORD percentCode, DWORD sizeFlag, DWORD flags, int lowOffset, int highOffset) {
  // Both edges are placed independently here, so the window takes a new extent. Against a
  // reference starting at 100 with size 200, offsets 25 and 75 give 150 and 250.
  if (lowCode == percentCode && highCode == percentCode && (flags & sizeFlag)) {
    low = referenceLow + PercentOf(lowOffset, size);
    high = referenceLow + PercentOf(highOffset, size);
    return true;
  }
  // This compares the whole flag word, so the size flag combined with another flag still goes on
  // to the single-edge cases below.
  if (flags == sizeFlag) return false;
  const LONG extent = high - low;
  // One percent edge moves the window and keeps its extent. The low edge is tested first and wins
  // when both codes are percent but the size flag is not set.
  if (lowCode == percentCode) {
    low = referenceLow + PercentOf(lowOffset, size);
    high = low + extent;
    return true;
  }
  if (highCode == percentCode) {
    high = referenceLow + PercentOf(highOffset, size);
    low = high - extent;
    return true;
  }
  return false;
}

void CentreRect(RECT& rect, const RECT& reference, DWORD flags, const POINT* extra) {
  if (flags & RVGUI_CENTERX) {
    // The shift is the distance between the two midpoints plus the extra distance. A rectangle
    // 10..30 in a reference 0..100 moves by 50 - 20 = 30 to 40..60; its width does not change.
    const LONG dx = (reference.left + reference.right) / 2 - (rect.left + rect.right) / 2 + (extra ? extra->x : 0);
    rect.left += dx;
    rect.right += dx;
  }
  if (flags & RVGUI_CENTERY) {
    const LONG dy = (reference.top + reference.bottom) / 2 - (rect.top + rect.bottom) / 2 + (extra ? extra->y : 0);
    rect.top += dy;
    rect.bottom += dy;
  }
}

bool IsPercent(DWORD code) { return code == RVGUI_PERCENT_WIDTH || code == RVGUI_PERCENT_HEIGHT; }

bool AlignToRect(CWnd* window, const RECT& reference, CWnd* invalidateIn, const RVAlignmentEdges& edges,
                 DWORD flags, const RVAlignmentOffsets& offsets, const POINT* extra, UINT extraSwpFlags) {
  RECT old;
  window->GetWindowRect(&old);
  // `old` stays in screen coordinates as the area the window leaves, needed for the invalidation
  // after the move.
  RECT rect = old;
  ComputeAlignedRect(rect, reference, edges, flags, offsets, extra);
  // SetWindowPos expects parent client coordinates for a child window. For a window without
  // WS_CHILD the call changes nothing, and the screen coordinates are already the right ones.
  ScreenToParentClient(window, &rect);
  const bool resizes = (flags & (RVGUI_SIZEX | RVGUI_SIZEY)) || IsPercent(edges.left) || IsPercent(edges.top) ||
                       IsPercent(edges.right) || IsPercent(edges.bottom);
  UINT swp = SWP_NOZORDER | SWP_NOACTIVATE | extraSwpFlags;
  // Pure moves leave the size to the system, so the width and height passed below are then
  // ignored.
  if (!resizes) swp |= SWP_NOSIZE;
  window->SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, swp);
  if (flags & RVGUI_INVALIDATE) {
    if (Exists(invalidateIn)) {
      invalidateIn->ScreenToClient(&old);
      invalidateIn->InvalidateRect(&old, TRUE);
    }
    window->Invalidate();
  }
  return true;
}

}  // namespace

int PercentOf(int value, int size) {
  // Keep the float literal: a plain 0.01 would change the results at exact halves. 25 % of 10
  // comes out just under 2.5 and rounds to 2, not 3.
  constexpr long double kPercent = 0.01f;
  return static_cast<int>(std::llround(static_cast<long double>(value) * kPercent * static_cast<long double>(size)));
}

void ComputeAlignedRect(RECT& rect, const RECT& reference, const RVAlignmentEdges& edges, DWORD flags,
                        const RVAlignmentOffsets& offsets, const POINT* extra) {
  const int width = reference.right - reference.left;
  const int height = reference.bottom - reference.top;
  const bool placedX = PlaceByPercent(rect.left, rect.right, reference.left, width, edges.left, edges.right,
                                      RVGUI_PERCENT_WIDTH, RVGUI_SIZEX, flags, offsets.left, offsets.right);
  const bool placedY = PlaceByPercent(rect.top, rect.bottom, reference.top, height, edges.top, edges.bottom,
                                      RVGUI_PERCENT_HEIGHT, RVGUI_SIZEY, flags, offsets.top, offsets.bottom);
  // A percent placement on either axis leaves both without edge anchoring.
  if (!placedX && !placedY) {
    // The order matters when opposite edges both have a code. With the size flag the second call
    // stretches the window from the edge set by the first; without it the second call shifts both
    // edges, so right wins over left and bottom over top.
    ApplyEdge(edges.left, rect.left, reference, rect.right, flags, offsets.left);
    ApplyEdge(edges.top, rect.top, reference, rect.bottom, flags, offsets.top);
    ApplyEdge(edges.right, rect.right, reference, rect.left, flags, offsets.right);
    ApplyEdge(edges.bottom, rect.bottom, reference, rect.top, flags, offsets.bottom);
  }
  // Centring comes last and so overrides the position found above on its axis, while keeping the
  // extent.
  CentreRect(rect, reference, flags, extra);
}

bool ScreenToParentClient(CWnd* window, RECT* rect) {
  // The style test is needed because GetParent returns the owner for a popup window, and popups
  // are positioned in screen coordinates.
  if (!window || !rect || !(window->GetStyle() & WS_CHILD)) return false;
  CWnd* parent = window->GetParent();
  if (!parent) return false;
  parent->ScreenToClient(rect);
  return true;
}

bool AlignWindowToWindowRect(CWnd* window, CWnd* reference, const RVAlignmentEdges& edges, DWORD flags,
                             const RVAlignmentOffsets& offsets, const POINT* extra, UINT extraSwpFlags) {
  if (!Exists(window) || !Exists(reference)) return false;
  RECT referenceRect;
  reference->GetWindowRect(&referenceRect);
  return AlignToRect(window, referenceRect, window->GetParent(), edges, flags, offsets, extra, extraSwpFlags);
}

bool AlignWindowToClient(CWnd* window, CWnd* reference, const RVAlignmentEdges& edges, DWORD flags,
                         const RVAlignmentOffsets& offsets, const POINT* extra, UINT extraSwpFlags) {
  if (!Exists(window) || !Exists(reference)) return false;
  RECT referenceRect;
  reference->GetClientRect(&referenceRect);
  // A client rectangle starts at 0, 0, so it must be brought to screen coordinates to be
  // comparable with the window rectangle AlignToRect reads.
  reference->ClientToScreen(&referenceRect);
  return AlignToRect(window, referenceRect, reference, edges, flags, offsets, extra, extraSwpFlags);
}
