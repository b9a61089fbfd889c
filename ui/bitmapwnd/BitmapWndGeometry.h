#pragma once
// The geometry of the program's skinned bitmap windows, apart from their
// windows: which way a window may be zoomed from the keys its skin section
// gives, how a border drag turns into growth, the stretch of an embedded
// window, its remembered place relative to the screen centre and the box
// of a rounded window region.

#include "platform/base/WinTypes.h"

namespace bitmap_wnd {

// The cursor a zoomable window shows: both ways (IDC_SIZENWSE), height only
// (IDC_SIZENS), width only (IDC_SIZEWE) or no zooming (IDC_ARROW).
enum class ZoomMode { Both, HeightOnly, WidthOnly, None };

// Hit directions of the zoom object's border test.
constexpr WORD kHitTop = 1, kHitBottom = 2, kHitLeft = 4, kHitRight = 8;
constexpr WORD kHitVertical = kHitTop | kHitBottom, kHitHorizontal = kHitLeft | kHitRight;

// Which zoom keys the window's skin section holds.
struct ZoomKeys {
  bool stretchTop = false, stretchBottom = false, stretchLeft = false, stretchRight = false;
  bool interior = false;
  bool zoomArea = false;
  bool backgroundBitmap = false;
};

ZoomMode DecideZoomMode(const ZoomKeys& keys);

// A border hit as the mode allows it: a height-only window takes every hit
// with a vertical part as that part and no purely sideways hit; a width-only
// window the reverse.
WORD RestrictHit(WORD hit, ZoomMode mode);

// The directions a zoom drag starts with: a press on no border drags the
// bottom right corner.
inline WORD PressDirections(WORD hit) { return hit ? hit : static_cast<WORD>(kHitBottom | kHitRight); }

// The growth over the bitmap while the mouse is at `now`: a drag of the left
// or the top edge grows the other way; a direction the mode (or the drag's
// cursor) does not allow stays 0.
SIZE DragGrowth(SIZE startGrowth, POINT start, POINT now, WORD directions, ZoomMode mode, ZoomMode cursor);

// The part of a programmatic zoom the mode allows; false when it allows none.
bool RestrictZoomBy(ZoomMode mode, int& dx, int& dy);

// The window rectangle as stored: relative to the centre of a maximized
// window's area.
RECT StoreRelativeToCentre(const RECT& window, SIZE maximized);
// The stored rectangle back on the screen: at least the bitmap's size, the
// bitmap's size again when it would reach past the right or bottom border,
// then moved left or up into the screen but never past its top-left corner.
RECT RestoreFromCentre(const RECT& stored, SIZE maximized, SIZE bitmap, SIZE screen);

// The zoom object's set-up: zoom area, interior and the four stretch bands.
struct ZoomSetup {
  ZoomMode mode = ZoomMode::None;
  RECT zoomArea{}, interior{}, top{}, left{}, right{}, bottom{};
};

// An embedded window's stretch from its "<prefix>_StretchH" columns
// (left, right) or "<prefix>_StretchV" rows (left, top, right, bottom: the
// top and the bottom are the rows); the vertical key wins. Null keys are
// missing; without either the mode is None and the window reads its
// ordinary zoom section instead. `bitmap` is the background's width and
// height.
ZoomSetup EmbeddedStretch(const int* stretchH, const int* stretchV, SIZE bitmap);

// The box of a rounded-rectangle window region whose shape points are
// (x1, y1), (x2, y2), (corner width, corner height) at the given growth.
RECT RoundRegionBox(const POINT shape[3], SIZE growth);

}  // namespace bitmap_wnd
