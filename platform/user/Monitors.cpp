/*
 * Answers which display holds a point, a rectangle or a window, and keeps windows and popups on
 * it. The look-ups search a list of displays for a match and leave the rest to Fallback, which
 * applies the flags. The public functions take a fresh list from MonitorAreas for each look-up and
 * turn the index found into a handle. Index 0 counts as the primary display throughout.
 */
#include "platform/user/Monitors.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/user/User.h"

namespace lumira::user {
namespace {

// Right and bottom edges are exclusive, so a point on the border of two adjoining displays belongs
// to one of them.
bool Holds(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// The squared distance from `rect` to the nearest of its neighbours' edges,
// 0 when they meet.
long long Distance(const RECT& a, const RECT& b) {
  // The 1 makes up for the exclusive edge: a display ending at 1920 and a point at x 1920 are 1
  // apart, not 0.
  const long long dx = std::max<long long>({0, static_cast<long long>(b.left) - a.right + 1,
                                            static_cast<long long>(a.left) - b.right + 1});
  const long long dy = std::max<long long>({0, static_cast<long long>(b.top) - a.bottom + 1,
                                            static_cast<long long>(a.top) - b.bottom + 1});
  return dx * dx + dy * dy;
}

long long Overlap(const RECT& a, const RECT& b) {
  const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  // Both sides are tested because two negative ones would multiply to a positive area.
  return width > 0 && height > 0 ? width * height : 0;
}

int Fallback(const std::vector<MonitorArea>& areas, const RECT& rect, DWORD flags) {
  if (areas.empty()) return -1;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return 0;
  if (flags != MONITOR_DEFAULTTONEAREST) return -1;
  int nearest = 0;
  long long best = std::numeric_limits<long long>::max();
  for (size_t i = 0; i < areas.size(); ++i) {
    const long long distance = Distance(areas[i].bounds, rect);
    // A tie keeps the lower index, so the primary wins over an equally near display.
    if (distance < best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

HMONITOR HandleOf(int index) {
  // Handles are the index plus one, so that display 0 does not become the null handle.
  return index < 0 ? nullptr : reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(index) + 1);
}

}  // namespace

int MonitorIndexAt(const std::vector<MonitorArea>& areas, POINT point, DWORD flags) {
  for (size_t i = 0; i < areas.size(); ++i)
    if (Holds(areas[i].bounds, point)) return static_cast<int>(i);
  // The point becomes a rectangle of one pixel, as Distance needs an extent.
  return Fallback(areas, RECT{point.x, point.y, point.x + 1, point.y + 1}, flags);
}

int MonitorIndexOf(const std::vector<MonitorArea>& areas, const RECT& rect, DWORD flags) {
  int widest = -1;
  long long best = 0;
  for (size_t i = 0; i < areas.size(); ++i) {
    const long long shared = Overlap(areas[i].bounds, rect);
    if (shared > best) {
      best = shared;
      widest = static_cast<int>(i);
    }
  }
  if (widest >= 0) return widest;
  // An empty rectangle still lies somewhere: at its top-left corner.
  if (rect.right <= rect.left || rect.bottom <= rect.top) return MonitorIndexAt(areas, {rect.left, rect.top}, flags);
  return Fallback(areas, rect, flags);
}

POINT KeptInside(const RECT& window, const RECT& area) {
  const auto axis = [](LONG start, LONG end, LONG low, LONG high) {
    // With an area of 0 to 1920, a window from 1800 to 2000 moves to 1720; one from 100 to 2200
    // would reach -180 and is set to 0.
    if (end > high) start -= end - high;
    return std::max(start, low);
  };
  return {axis(window.left, window.right, area.left, area.right),
          axis(window.top, window.bottom, area.top, area.bottom)};
}

RECT WorkAreaOfWindow(HWND window) {
  // One reading of the displays: the nearest monitor always exists.
  const std::vector<MonitorArea> areas = MonitorAreas();
  RECT rect{};
  if (!window || !::GetWindowRect(window, &rect)) return areas.front().work;
  return areas[static_cast<size_t>(MonitorIndexOf(areas, rect, MONITOR_DEFAULTTONEAREST))].work;
}

int DroppedTop(int above, int below, int height) {
  const int screen = ::GetSystemMetrics(SM_CYSCREEN);
  // On a screen 1080 high, a popup of 200 below 1000 would end at 1200; with `above` at 980 it
  // opens at 780. If neither side has room it drops down.
  if (screen > 0 && below + height > screen && above - height >= 0) return above - height;
  return below;
}

}  // namespace lumira::user

using lumira::user::MonitorAreas;

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  return lumira::user::HandleOf(lumira::user::MonitorIndexAt(MonitorAreas(), point, flags));
}

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags) {
  if (!rect) return nullptr;
  return lumira::user::HandleOf(lumira::user::MonitorIndexOf(MonitorAreas(), *rect, flags));
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
  RECT rect{};
  if (!window || !::GetWindowRect(window, &rect))
    return flags == MONITOR_DEFAULTTONULL ? nullptr : lumira::user::HandleOf(0);
  return MonitorFromRect(&rect, flags);
}

BOOL GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info) {
  if (!monitor || !info || info->cbSize < sizeof(MONITORINFO)) return FALSE;
  const auto areas = MonitorAreas();
  const uintptr_t index = reinterpret_cast<uintptr_t>(monitor) - 1;
  // A handle kept from a time with more displays can lie past the end of the list.
  if (index >= areas.size()) return FALSE;
  info->rcMonitor = areas[index].bounds;
  info->rcWork = areas[index].work;
  info->dwFlags = index == 0 ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}

BOOL GetMonitorInfo(HMONITOR monitor, LPMONITORINFO info) { return GetMonitorInfoA(monitor, info); }

BOOL GetMonitorInfoAtPoint(POINT point, DWORD flags, LPMONITORINFO info) {
  if (!info) return FALSE;
  std::memset(info, 0, sizeof *info);
  // GetMonitorInfoA refuses a record with a smaller size, so this must come before the call.
  info->cbSize = sizeof *info;
  return GetMonitorInfoA(MonitorFromPoint(point, flags), info);
}
