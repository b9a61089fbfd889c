#pragma once
// What window bars and scroll-bar controls share: the layout of arrows,
// track and thumb, their drawing, and the mouse loop of a click on a bar
// (repeating arrow and page steps, dragging the thumb).

#include "platform/user/ScrollBarState.h"
#include "platform/user/UserTypes.h"

namespace lumira::user {

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollBarLayout {
  RECT bar{};
  bool vertical = true;
  RECT lineUp{}, lineDown{}, track{}, thumb{};  // thumb is empty when there is nothing to scroll

  static ScrollBarLayout Of(const RECT& bar, bool vertical, const ScrollBarState& state);
  ScrollPart HitTest(POINT point) const;
  // The position whose thumb starts at `start` (pixels along the bar).
  int PosFromThumbStart(int start, const ScrollBarState& state) const;
  int ThumbStart() const { return vertical ? thumb.top : thumb.left; }
};

// One arrow button as the bars draw it: pointing up (or left, when not
// vertical) or down (right).
void PaintArrowButton(HDC hdc, const RECT& box, bool vertical, bool up, bool pushed, bool enabled);
void PaintScrollBar(HDC hdc, const ScrollBarLayout& layout, const ScrollBarState& state, ScrollPart pressed,
                    bool enabled);

// A window's bar (SB_HORZ, SB_VERT) in window coordinates; empty when the
// window does not show it.
RECT WindowBarRect(HWND window, int bar);
// Paints the window's own bars and the box between them into its window DC.
void PaintWindowBars(HWND window, HDC windowDC);
// Runs the loop of a left-button press at `screen` on the window's bar
// (SB_HORZ, SB_VERT) or on a scroll-bar control (SB_CTL), sending
// WM_HSCROLL/WM_VSCROLL until the button is released.
void TrackScrollBar(HWND window, int bar, POINT screen);

// Private to scroll-bar controls: wParam packs the tracking flag (bit 0)
// and the pressed part (bits 8-15); lParam the thumb's position.
constexpr UINT kSbmSetTracking = 0x00E5;
// Private to scroll-bar controls: the ScrollBarState* to fill.
constexpr UINT kSbmGetState = 0x00E7;

}  // namespace lumira::user
