#pragma once
// The monitors of the desktop as the program asks for them: the one holding
// a point, a rectangle or a window, and its bounds and work area (the part
// that windows may take). A monitor handle stands for a display of
// MonitorAreas (DisplayModes.h) and lasts while the displays stay as they
// are.

#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/user/DisplayModes.h"

// What a look-up answers when no monitor holds the point or rectangle.
constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
constexpr DWORD MONITORINFOF_PRIMARY = 1;

struct MONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
};
using LPMONITORINFO = MONITORINFO*;
static_assert(sizeof(MONITORINFO) == 40);

HMONITOR MonitorFromPoint(POINT point, DWORD flags);
HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags);
HMONITOR MonitorFromWindow(HWND window, DWORD flags);
// False for a handle that names no monitor or a record whose size field
// is smaller than the record.
BOOL GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info);
BOOL GetMonitorInfo(HMONITOR monitor, LPMONITORINFO info);
// Clears `info`, sets its size and fills it for the monitor that
// MonitorFromPoint(point, flags) names; false (and `info` cleared but for
// its size) when none does.
BOOL GetMonitorInfoAtPoint(POINT point, DWORD flags, LPMONITORINFO info);

namespace lumira::user {

// The index in `areas` of the monitor that holds `point`, or by `flags`
// the primary (0) or nearest one; -1 for none.
int MonitorIndexAt(const std::vector<MonitorArea>& areas, POINT point, DWORD flags);
// The monitor sharing most of `rect`, or by `flags` as above.
int MonitorIndexOf(const std::vector<MonitorArea>& areas, const RECT& rect, DWORD flags);
// Where a window of the rectangle `window` goes to lie within `area`:
// moved back by as much as it passes the right (bottom) edge, then on by
// as much as it starts before the left (top) edge, so that a window larger
// than the area keeps its top-left corner, with the title, inside it.
POINT KeptInside(const RECT& window, const RECT& area);
// The work area of the monitor nearest `window` (the whole screen for a
// window that is not there).
RECT WorkAreaOfWindow(HWND window);
// The top of a popup `height` tall that drops below `below` (a field's
// bottom edge, a menu's point), or opens above `above` where the screen
// ends before its bottom and there is room above.
int DroppedTop(int above, int below, int height);

}  // namespace lumira::user
