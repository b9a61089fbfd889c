#pragma once
// Placing one window relative to another by alignment rules: each edge of
// the window follows an edge of the reference at a distance, or sits at a
// percentage of the reference's width or height; a window may be stretched
// between two edges or centred. The layout manager of skinned dialogs moves
// its controls with these.

#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"

class CWnd;

// Edge codes of an alignment record (which reference edge an edge follows).
constexpr DWORD RVGUI_LEFT = 0x1;
constexpr DWORD RVGUI_RIGHT = 0x2;
constexpr DWORD RVGUI_TOP = 0x4;
constexpr DWORD RVGUI_BOTTOM = 0x8;
constexpr DWORD RVGUI_PERCENT_WIDTH = 0x10;
constexpr DWORD RVGUI_PERCENT_HEIGHT = 0x20;
// Alignment flags.
constexpr DWORD RVGUI_INVALIDATE = 0x40;
constexpr DWORD RVGUI_SIZEX = 0x80;
constexpr DWORD RVGUI_SIZEY = 0x100;
constexpr DWORD RVGUI_CENTERX = 0x200;
constexpr DWORD RVGUI_CENTERY = 0x400;
constexpr DWORD RVGUI_CENTER = RVGUI_CENTERX | RVGUI_CENTERY;

// The reference edge each edge of the window follows (0: none).
struct RVAlignmentEdges {
  DWORD left = 0, top = 0, right = 0, bottom = 0;
};
// Distances of the edges from their reference edges, or percentages.
struct RVAlignmentOffsets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// `value` percent of `size`, to the nearest pixel (halves away from zero).
// The percent factor is the single-precision 0.01, a little below 0.01, as
// stored layouts were measured with: 50 % of 101 pixels is 50, not 51.
int PercentOf(int value, int size);

// The rectangle `rect` (screen) placed against `reference` (screen);
// `extra` (dx, dy) is added when centring, null for none.
void ComputeAlignedRect(RECT& rect, const RECT& reference, const RVAlignmentEdges& edges, DWORD flags,
                        const RVAlignmentOffsets& offsets, const POINT* extra);

// Screen to the parent's client coordinates, for a child window with a
// parent only; false with the rectangle unchanged otherwise.
bool ScreenToParentClient(CWnd* window, RECT* rect);

// Align `window` to the reference's window rectangle, or to its client
// rectangle. Both windows must exist (false otherwise). The window keeps
// its size unless a percent edge or a size flag is involved; `extraSwpFlags`
// is added to the SetWindowPos flags (the layout manager defers redrawing).
bool AlignWindowToWindowRect(CWnd* window, CWnd* reference, const RVAlignmentEdges& edges, DWORD flags,
                             const RVAlignmentOffsets& offsets, const POINT* extra, UINT extraSwpFlags = 0);
bool AlignWindowToClient(CWnd* window, CWnd* reference, const RVAlignmentEdges& edges, DWORD flags,
                         const RVAlignmentOffsets& offsets, const POINT* extra, UINT extraSwpFlags = 0);
