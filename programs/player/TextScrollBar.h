#pragma once
// The vertical scroll bar of a text element: arrows, a track and a thumb
// drawn in the system's scroll bar colours, and the presses that move the
// text by one unit (the arrows), a page (the track) or with the pointer
// (the thumb). Positions count scroll units of 1/16 of the text's design
// pixels.

#include "platform/base/WinTypes.h"
#include "programs/player/FrameSurface.h"

enum ScrollBarFlag : DWORD {
  kBarDownPressed = 0x1,
  kBarUpPressed = 0x2,
  kBarDragging = 0x4,
  kBarPageUp = 0x8,
  kBarPageDown = 0x10,
};

struct TextScrollBar {
  LONG total = 0;     // text height in units
  LONG page = 0;      // visible height in units
  LONG position = 0;  // first visible unit
  LONG unit = 0;      // pixels × 256 per unit
  LONG thumbTop = 0, thumbBottom = 0;  // pixels from the bar's top
  LONG grab = 0;
  DWORD flags = 0;
  LONG width = 0;        // pixels
  LONG arrowHeight = 0;  // pixels
  LONG lastY = 0;
};

// `rect` is the bar's column; stores the thumb's place.
void DrawScrollBar(FrameSurface* surface, TextScrollBar* bar, const PixelRect& rect, const PixelRect* clip);
// A press at `y` (client pixels) in the bar's column `rect`; true when the
// press starts dragging the thumb (the caller takes the mouse).
bool PressScrollBar(TextScrollBar* bar, LONG y, const PixelRect& rect);
// Ends any press; true when something was held.
bool ReleaseScrollBar(TextScrollBar* bar);
