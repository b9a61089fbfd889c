// The scroll information of windows' own bars and of scroll-bar controls.

#include <algorithm>
#include <cstdint>

#include "platform/base/WinError.h"
#include "platform/user/User.h"
#include "platform/user/WindowInternals.h"
#include "platform/user/WindowSystem.h"

using lumira::user::ScrollBarState;
using lumira::user::Window;
using lumira::user::WindowSystem;

namespace {

bool ValidSize(const SCROLLINFO* info) {
  // The size without the track position is accepted as well.
  return info && (info->cbSize == sizeof(SCROLLINFO) || info->cbSize == sizeof(SCROLLINFO) - sizeof(int));
}

// The highest position the page leaves room for.
int MaxPos(const ScrollBarState& bar) {
  const int64_t top = static_cast<int64_t>(bar.max) - std::max<int64_t>(static_cast<int64_t>(bar.page) - 1, 0);
  return static_cast<int>(std::max<int64_t>(top, bar.min));
}

void Apply(ScrollBarState& bar, const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    // A reversed range leaves nothing to scroll.
    bar.min = info.nMin <= info.nMax ? info.nMin : 0;
    bar.max = info.nMin <= info.nMax ? info.nMax : 0;
  }
  const int64_t span = static_cast<int64_t>(bar.max) - bar.min + 1;
  if (info.fMask & SIF_PAGE) bar.page = static_cast<UINT>(std::min<int64_t>(info.nPage, span));
  bar.page = static_cast<UINT>(std::min<int64_t>(bar.page, span));
  if (info.fMask & SIF_POS) bar.pos = info.nPos;
  bar.pos = std::clamp(bar.pos, bar.min, MaxPos(bar));
  bar.set = true;
}

bool OwnBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

}  // namespace

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!ValidSize(info)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (bar == SB_CTL) {
    SendMessage(window, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw), reinterpret_cast<LPARAM>(info));
    SCROLLINFO now{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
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
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    ScrollBarState& state = w->scroll[bar];
    Apply(state, *info);
    pos = state.pos;
    shown = (w->style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
  }
  if (redraw && shown) RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  return pos;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  if (!ValidSize(info)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (bar == SB_CTL) return SendMessage(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) != 0;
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
  if (info->fMask & SIF_RANGE) {
    info->nMin = state.min;
    info->nMax = state.max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = state.page;
  if (info->fMask & SIF_POS) info->nPos = state.pos;
  if ((info->fMask & SIF_TRACKPOS) && info->cbSize == sizeof(SCROLLINFO)) info->nTrackPos = state.pos;
  return TRUE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
  SCROLLINFO old{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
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
  if (min) *min = got ? info.nMin : 0;
  if (max) *max = got ? info.nMax : 0;
  return got;
}
