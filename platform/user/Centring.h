#pragma once
// Where a top-level window stands centred on its owner, as the screen shows
// both. The desktop draws the frame of a window with a caption around that
// window's client area (the display shows the client area as the desktop's
// window), so the client area is what a user sees of it and what is
// centred; of any other window (a skinned one, a popup, one with cut-away
// parts) it is the whole rectangle. An owner that is not on the screen
// (none, or one still hidden) gives way to the first monitor's work area.
// The place is kept on the work area of the owner's monitor, clear of the
// desktop's panels: moved as little as it takes, one larger than the area
// keeping its top-left corner, with the title, inside it.

#include "platform/base/WinTypes.h"

namespace lumira::user {

// The part of a top-level window that the screen shows, in screen
// coordinates.
RECT ShownArea(HWND window);
// That part of a window not yet made whose rectangle will be `window`, by
// its styles.
RECT ShownPart(const RECT& window, DWORD style, DWORD exStyle);
// The top-left corner that centres a window of the rectangle `window`, of
// which the screen shows `shown`, on `owner`.
POINT CentredOn(HWND owner, const RECT& window, const RECT& shown);
// The same for a window that exists, as it stands now.
POINT CentredOn(HWND owner, HWND window);

}  // namespace lumira::user
