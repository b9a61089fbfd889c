// The scroll information of windows' own bars and of scroll-bar controls.

#include <algorithm>
#include <cstdint>

#include "platform/base/WinError.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "platform/user/WindowInternals.h"
#include "platform/user/WindowSystem.h"

using lumira::user::ScrollBarState;
using lumira::user::Window;
using lumira::user::WindowSystem;

namespace {

// Rejects null too, so callers may read the structure once this returns true.
bool ValidSize(const SCROLLINFO* info) {
  // The size without the track position is accepted as well.
  return info && (info->cbSize == sizeof(SCROLLINFO) || info->cbSize == sizeof(SCROLLINFO) - sizeof(int));
}

bool OwnBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

}  // namespace

// Returns the position after clamping, which may differ from the one asked for: with range 0 to
// 100 and no page, setting 150 returns 100. Errors return 0, so just the last error tells them
// from position 0.
int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!ValidSize(info)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (bar == SB_CTL) {
    SendMessage(window, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw), reinterpret_cast<LPARAM>(info));
    SCROLLINFO now{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    // The control keeps its own state, so the resulting position is asked back rather than taken
    // from info, whose mask may not even name one.
    SendMessage(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&now));
    return now.nPos;
  }
  if (!OwnBar(bar)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& system = WindowSystem::Instance();
  int pos = 0;
  bool shown = false;
  {
    // The lock ends with this block, before RedrawWindow is called; pos and shown carry the
    // results out.
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    ScrollBarState& state = w->scroll[bar];
    state.Apply(*info);
    pos = state.pos;
    shown = (w->style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
  }
  // A hidden bar still stores its information, but there is nothing to redraw.
  if (redraw && shown) RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  return pos;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  if (!ValidSize(info)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (bar == SB_CTL) return SendMessage(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) != 0;
  // A mask naming none of the SIF_ALL parts is refused for a window's own bars.
  if (!OwnBar(bar) || !(info->fMask & SIF_ALL)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = system.Find(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const ScrollBarState& state = w->scroll[bar];
  // A window without the bar and never given its information has none.
  if (!state.set && !(w->style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) {
    SetLastError(ERROR_NO_SCROLLBARS);
    return FALSE;
  }
  state.Fill(*info);
  return TRUE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
  SCROLLINFO old{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  // The old position has to be read before the new one is stored. If there is none to read, 0 is
  // returned as the previous position.
  if (!GetScrollInfo(window, bar, &old)) old.nPos = 0;
  SCROLLINFO next{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(window, bar, &next, redraw);
  return old.nPos;
}

int GetScrollPos(HWND window, int bar) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, min, max, 0, 0, 0};
  // Checked here because SetScrollInfo returns a position, from which a bad handle could not be
  // told apart.
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  SetScrollInfo(window, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* min, int* max) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  const BOOL got = GetScrollInfo(window, bar, &info);
  // Either pointer may be null, and a failed query writes 0 to those given.
  if (min) *min = got ? info.nMin : 0;
  if (max) *max = got ? info.nMax : 0;
  return got;
}

// For a window's own bars the style bits alone decide whether a bar exists, and WindowBarRect
// reads the same bits. SB_BOTH sets or clears the two together.
BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (bar == SB_CTL) {
    ShowWindow(window, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  DWORD bits = 0;
  if (bar == SB_HORZ || bar == SB_BOTH) bits |= WS_HSCROLL;
  if (bar == SB_VERT || bar == SB_BOTH) bits |= WS_VSCROLL;
  if (!bits) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
  const DWORD next = show ? style | bits : style & ~bits;
  if (next != style) {
    SetWindowLongPtr(window, GWL_STYLE, static_cast<LONG_PTR>(next));
    // SWP_FRAMECHANGED makes the window recalculate its frame, so the client area gives up or
    // regains the bar's space. Size, place, order and activation stay as they are, and an
    // unchanged style skips all of this.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  return TRUE;
}

BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows) {
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (bar == SB_CTL) return SendMessage(window, SBM_ENABLE_ARROWS, arrows, 0) != 0;
  if (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool changed = false;
  {
    auto& system = WindowSystem::Instance();
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w) return FALSE;
    for (int one : {SB_HORZ, SB_VERT}) {
      if (bar != SB_BOTH && static_cast<int>(bar) != one) continue;
      // Compared before the store below overwrites it. With SB_BOTH a change in either bar counts.
      // Bits outside ESB_DISABLE_BOTH are masked off, so they neither get stored nor count as a
      // change.
      changed = changed || w->scroll[one].disabledArrows != (arrows & ESB_DISABLE_BOTH);
      w->scroll[one].disabledArrows = arrows & ESB_DISABLE_BOTH;
    }
  }
  // Done once for both bars, after the mutex is released.
  if (changed) lumira::user::InvalidateFrame(window);
  // As documented: FALSE when the arrows already were in the asked state.
  return changed ? TRUE : FALSE;
}

// Needs no setup, since the flat functions forward to the ordinary ones; it just reports whether
// the handle is a window.
BOOL InitializeFlatSB(HWND window) { return IsWindow(window); }

BOOL FlatSB_EnableScrollBar(HWND window, int bar, UINT arrows) {
  return EnableScrollBar(window, static_cast<UINT>(bar), arrows);
}
