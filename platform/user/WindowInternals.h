#pragma once
// Steps shared by the window functions: calling a window's procedure,
// invalidating, making device contexts over a window's back-buffer and
// telling the display about changes.

#include <vector>

#include "platform/user/Region.h"
#include "platform/user/UserTypes.h"

namespace lumira::user {

// The window's procedure, called on the calling thread; 0 for a dead window.
LRESULT CallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Adds `region` (client coordinates; null: the whole client area) to the
// window's update region and, unless `noChildren`, to the children it covers
// (always for `allChildren`, else when the window does not clip children).
void Invalidate(HWND window, const Region* region, bool erase, bool allChildren, bool noChildren);
void Validate(HWND window, const Region* region, bool children);
// Asks for the window's non-client area (frame, caption, scroll bars) to
// be painted again, and nothing of its client area: a window that does not
// clip its children would otherwise paint over them with nothing to paint
// them again.
void InvalidateFrame(HWND window);
// Paints the pending updates of the window (and its children) now.
void PaintNow(HWND window, bool children);
// A DC over the window's back-buffer: its client area or whole window,
// limited to what shows, and to `clip` (client or window coordinates) when given.
HDC MakeWindowDC(HWND window, bool clientArea, const Region* clip);
void TopLevelChanged(HWND window);
void SurfaceChanged(HWND window);
// The non-client borders a window of these styles gets.
RECT FrameInsets(DWORD style, DWORD exStyle);
// WindowFromPoint as if the windows of `beneath` were not there: the next
// window down at the point, as the mouse finds it past one that answers
// HTTRANSPARENT.
HWND WindowFromPointBeneath(POINT screen, const std::vector<HWND>& beneath);
// The thread that made the window; 0 for no window.
DWORD WindowThread(HWND window);

}  // namespace lumira::user
