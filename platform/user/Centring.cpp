#include "platform/user/Centring.h"

#include "platform/user/Monitors.h"
#include "platform/user/ScreenComposer.h"
#include "platform/user/User.h"

namespace lumira::user {

namespace {

// As the display decides it: the desktop frames a window with a caption.
bool FramedByDesktop(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

}  // namespace

RECT ShownArea(HWND window) {
  RECT area{};
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
  if (FramedByDesktop(style) && !WindowHasCutouts(window) && GetClientRect(window, &area)) {
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return area;
  }
  GetWindowRect(window, &area);
  return area;
}

RECT ShownPart(const RECT& window, DWORD style, DWORD exStyle) {
  if (!FramedByDesktop(style)) return window;
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  return RECT{window.left - frame.left, window.top - frame.top, window.right - frame.right,
              window.bottom - frame.bottom};
}

POINT CentredOn(HWND owner, const RECT& window, const RECT& shown) {
  if (owner && !IsWindowVisible(owner)) owner = nullptr;
  // The work area of the owner's monitor (the first monitor's without
  // one), clear of the desktop's panels.
  const RECT area = WorkAreaOfWindow(owner);
  const RECT around = owner ? ShownArea(owner) : area;
  // Twice the centres, so that odd sizes round alike on both sides.
  const LONG dx = (around.left + around.right - shown.left - shown.right) / 2;
  const LONG dy = (around.top + around.bottom - shown.top - shown.bottom) / 2;
  const RECT moved{window.left + dx, window.top + dy, window.right + dx, window.bottom + dy};
  if (area.right <= area.left || area.bottom <= area.top) return POINT{moved.left, moved.top};
  return KeptInside(moved, area);
}

POINT CentredOn(HWND owner, HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return CentredOn(owner, rect, ShownArea(window));
}

}  // namespace lumira::user
