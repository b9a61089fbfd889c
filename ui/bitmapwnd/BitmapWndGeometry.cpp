/*
 * Works out how a bitmap window may be resized and where it goes, as pure calculations on the
 * arguments. A ZoomMode says which directions may change, and the hit, drag and zoom functions
 * drop whatever it forbids. The centre functions are a pair: one stores a position, the other
 * restores it.
 */
#include "ui/bitmapwnd/BitmapWndGeometry.h"

#include <algorithm>

namespace bitmap_wnd {

ZoomMode DecideZoomMode(const ZoomKeys& keys) {
  ZoomMode mode = ZoomMode::Both;
  if (!keys.stretchTop || !keys.stretchBottom) mode = ZoomMode::HeightOnly;
  // A gap in both pairs leaves no direction: without stretchTop and stretchLeft the mode goes from
  // Both to HeightOnly and then to None.
  if (!keys.stretchLeft || !keys.stretchRight)
    mode = mode == ZoomMode::HeightOnly ? ZoomMode::None : ZoomMode::WidthOnly;
  if (!keys.interior) mode = ZoomMode::None;
  if (!keys.zoomArea && !keys.backgroundBitmap) mode = ZoomMode::None;
  return mode;
}

WORD RestrictHit(WORD hit, ZoomMode mode) {
  switch (mode) {
    case ZoomMode::Both:
      return hit;
    case ZoomMode::HeightOnly:
      return static_cast<WORD>(hit & kHitVertical);
    case ZoomMode::WidthOnly:
      return static_cast<WORD>(hit & kHitHorizontal);
    case ZoomMode::None:
      break;
  }
  return 0;
}

// Growth is measured from the start of the drag, not from the last move. Dragging the left edge
// from x = 100 to 80 gives dx = -20, negated to 20, so a start growth of 5 becomes 25. A barred
// direction returns 0, dropping its start growth too; mode None keeps the start growth whole.
SIZE DragGrowth(SIZE startGrowth, POINT start, POINT now, WORD directions, ZoomMode mode, ZoomMode cursor) {
  if (mode == ZoomMode::None) return startGrowth;
  LONG dx = now.x - start.x;
  LONG dy = now.y - start.y;
  if (directions & kHitLeft) dx = -dx;
  if (directions & kHitTop) dy = -dy;
  SIZE growth{startGrowth.cx + dx, startGrowth.cy + dy};
  if (mode == ZoomMode::HeightOnly || cursor == ZoomMode::HeightOnly) growth.cx = 0;
  if (mode == ZoomMode::WidthOnly || cursor == ZoomMode::WidthOnly) growth.cy = 0;
  return growth;
}

bool RestrictZoomBy(ZoomMode mode, int& dx, int& dy) {
  if (mode == ZoomMode::None) {
    dx = dy = 0;
    return false;
  }
  if (mode == ZoomMode::HeightOnly) dx = 0;
  if (mode == ZoomMode::WidthOnly) dy = 0;
  return true;
}

// Halves are rounded as in RestoreFromCentre, so an odd size such as 1001 (half 500) still returns
// the same position.
RECT StoreRelativeToCentre(const RECT& window, SIZE maximized) {
  const LONG x = maximized.cx / 2, y = maximized.cy / 2;
  return RECT{window.left - x, window.top - y, window.right - x, window.bottom - y};
}

RECT RestoreFromCentre(const RECT& stored, SIZE maximized, SIZE bitmap, SIZE screen) {
  const LONG x = maximized.cx / 2, y = maximized.cy / 2;
  RECT r{stored.left + x, stored.top + y, stored.right + x, stored.bottom + y};
  if (r.right - r.left < bitmap.cx) r.right = r.left + bitmap.cx;
  if (r.bottom - r.top < bitmap.cy) r.bottom = r.top + bitmap.cy;
  // Overrunning one edge resets both sides to the bitmap's size: 312 to 712 on a screen 700 wide,
  // with a 300-wide bitmap, becomes 312 to 612.
  if (r.right > screen.cx || r.bottom > screen.cy) {
    r.right = r.left + bitmap.cx;
    r.bottom = r.top + bitmap.cy;
  }
  // The limit at 0 is applied last, so a window larger than the screen keeps its top left corner
  // visible and runs over the right or bottom.
  const LONG left = std::max<LONG>(0, std::min(r.left, screen.cx - (r.right - r.left)));
  const LONG top = std::max<LONG>(0, std::min(r.top, screen.cy - (r.bottom - r.top)));
  return RECT{left, top, left + (r.right - r.left), top + (r.bottom - r.top)};
}

// `stretchV` wins when both are given; with neither, only the zoom area is filled in. A negative
// bitmap height, as top-down bitmaps have, counts by its absolute value.
ZoomSetup EmbeddedStretch(const int* stretchH, const int* stretchV, SIZE bitmap) {
  ZoomSetup s;
  const LONG w = bitmap.cx, h = bitmap.cy < 0 ? -bitmap.cy : bitmap.cy;
  s.zoomArea = RECT{0, 0, w, h};
  if (stretchV) {
    // Rows from the second and the fourth value; the interior and the top
    // and bottom bands span the whole width, which never changes.
    const LONG top = stretchV[1], bottom = stretchV[3];
    s.mode = ZoomMode::HeightOnly;
    s.interior = RECT{0, top, w, bottom};
    s.top = RECT{0, 0, w, 0};
    s.bottom = RECT{0, h, w, h};
    s.left = RECT{0, top, 0, bottom};
    s.right = RECT{w, top, w, bottom};
  } else if (stretchH) {
    // Columns are cut to the bitmap: -5 and 120 at width 100 give 0 and 100.
    const LONG x1 = std::max(0, stretchH[0]);
    const LONG x2 = std::min<LONG>(w, stretchH[1]);
    s.mode = ZoomMode::WidthOnly;
    s.interior = RECT{x1, 0, x2, h};
    s.top = RECT{x1, 0, x2, 0};
    s.bottom = RECT{x1, h, x2, h};
    // Bands of no height: only the width can change.
    s.left = RECT{0, h, 0, h};
    s.right = RECT{w, h, w, h};
  }
  return s;
}

// Only the second point moves with the growth: (2, 2) and (98, 48) grown by 20 × 10 give 2, 2,
// 118, 58. The third point has no part in the box.
RECT RoundRegionBox(const POINT shape[3], SIZE growth) {
  return RECT{shape[0].x, shape[0].y, growth.cx + shape[1].x, growth.cy + shape[1].y};
}

}  // namespace bitmap_wnd
