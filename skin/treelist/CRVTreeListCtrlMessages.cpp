// The tree-list control's window messages and timers: the self-drawn
// scroll-arrow areas, the wheel, and the timers of dragging, arrows and
// gliding, which run only while they have work.

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/Gdi.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include "skin/treelist/CHeadCtrlEx.h"
#include "skin/treelist/CRVTreeListCtrl.h"

namespace {

constexpr UINT_PTR kDragTimer = 1;
constexpr UINT_PTR kArrowTimer = 2;
constexpr UINT_PTR kGlideTimer = 3;

}  // namespace

// ---------------------------------------------------------------- arrows and wheel

int CRVTreeListCtrl::ArrowAreaAt(POINT client) const {
  const std::pair<int, int> areas[] = {{TLCP_ARROWUP, 2}, {TLCP_ARROWDOWN, 4}, {TLCP_ARROWLEFT, 8},
                                       {TLCP_ARROWRIGHT, 16}};
  for (const auto& [part, code] : areas) {
    const RECT& r = m_parts[static_cast<size_t>(part)];
    if (!::IsRectEmpty(&r) && ::PtInRect(&r, client)) return code;
  }
  return 1;
}

int CRVTreeListCtrl::GetScrollButtonState(int* pressed, RECT* rect) {
  if (pressed) *pressed = m_arrowPressed ? 1 : 0;
  if (rect) {
    const int part = m_hotArea == 2 ? TLCP_ARROWUP : m_hotArea == 4 ? TLCP_ARROWDOWN
                   : m_hotArea == 8 ? TLCP_ARROWLEFT : m_hotArea == 16 ? TLCP_ARROWRIGHT : 0;
    *rect = part ? m_parts[static_cast<size_t>(part)] : RECT{0, 0, 0, 0};
  }
  return m_hotArea;
}

void CRVTreeListCtrl::ArrowStep(int area) {
  switch (area) {
    case 2: LineStepVertical(-1); break;
    case 4: LineStepVertical(1); break;
    case 8: LineStepHorizontal(-1); break;
    case 16: LineStepHorizontal(1); break;
    default: break;
  }
}

void CRVTreeListCtrl::OnArrowPress(int area) {
  m_hotArea = area;
  m_arrowPressed = true;
  m_arrowRepeat = 0;
  ArrowStep(area);
  Notify(TLCN_SCROLLBUTTON, area);
  SetTimer(kArrowTimer, 600);
}

void CRVTreeListCtrl::OnArrowTimer() {
  if (!m_arrowPressed) {
    KillTimer(kArrowTimer);
    return;
  }
  ArrowStep(m_hotArea);
  // The repeat speeds up: 300, 150, 100, 75, 60, 50, then 42 ms for good.
  if (m_arrowRepeat < 7) {
    ++m_arrowRepeat;
    SetTimer(kArrowTimer, static_cast<UINT>(600 / (2 * m_arrowRepeat)));
  }
}

void CRVTreeListCtrl::OnWheel(int delta) {
  m_wheelSum += delta;
  if (std::abs(m_wheelSum) < 120) return;
  const DWORD now = ::GetTickCount();
  // Turns in quick succession scroll further: (t + 40) / (t + 6) lines per
  // notch, t the milliseconds since the previous step.
  const long t = m_haveWheelTick ? static_cast<long>(now - m_lastWheelTick) : 1000000L;
  m_lastWheelTick = now;
  m_haveWheelTick = true;
  const int lines = static_cast<int>((m_wheelSum / -120) * ((t + 40) / (t + 6)));
  m_wheelSum %= 120;
  if (lines == 0) return;
  if (m_viewMode == 1 && m_tileFlow == 2)
    LineStepHorizontal(lines);
  else
    LineStepVertical(lines);
}

// ---------------------------------------------------------------- messages

LRESULT CRVTreeListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      RECT client;
      GetClientRect(&client);
      RECT outer;
      CWnd::GetWindowRect(&outer);
      if (CWnd* parent = CWnd::GetParent()) parent->ScreenToClient(&outer);
      m_parts[TLCP_WINDOW] = outer;
      if (::IsRectEmpty(&m_parts[TLCP_LIST])) m_parts[TLCP_LIST] = client;
      LoadBackgroundBitmaps();
      if (m_style & TLCS_HEADER) CreateHeader();
      if (m_style & TLCS_SYSSCROLLBARS) CreateSysScrollBars();
      break;
    }
    case WM_TIMER:
      if (wParam == kArrowTimer) {
        OnArrowTimer();
        return 0;
      }
      if (wParam == kGlideTimer) {
        if (m_style & TLCS_SMOOTHSCROLL) SmoothStep();
        UpdateTimers();
        return 0;
      }
      break;
    case WM_MOUSEWHEEL:
      if (m_exStyle & TLCXS_WHEELUNDERCURSOR) {
        POINT cursor;
        ::GetCursorPos(&cursor);
        HWND under = ::WindowFromPoint(cursor);
        if (under != GetSafeHwnd() && !::IsChild(GetSafeHwnd(), under)) return 0;
      }
      OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case 1248:
      if (::GetFocus() != GetSafeHwnd()) OnWheel(static_cast<int>(static_cast<SHORT>(wParam)));
      return 0;
    case WM_MOUSEMOVE:
      if (!m_arrowPressed) {
        const int area = ArrowAreaAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (area != m_hotArea) {
          m_hotArea = area;
          Invalidate(FALSE);
        }
      }
      if (m_arrowPressed) return 0;
      break;
    case WM_LBUTTONDOWN: {
      const int area = ArrowAreaAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (area != 1) {
        OnArrowPress(area);
        return 0;
      }
      OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam);
      return 0;
    }
    case WM_LBUTTONUP:
      if (m_arrowPressed) {
        m_arrowPressed = false;
        Invalidate(FALSE);
        return 0;
      }
      OnLButtonUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam);
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      OnScrollMessage(message == WM_VSCROLL, LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
      return 0;
    case WM_SIZE:
      OnSize();
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC screen = ::BeginPaint(GetSafeHwnd(), &ps);
      RECT client;
      GetClientRect(&client);
      const SIZE size{std::max(1, static_cast<int>(client.right)), std::max(1, static_cast<int>(client.bottom))};
      if (!m_paintBuffer || m_paintBufferSize.cx != size.cx || m_paintBufferSize.cy != size.cy) {
        if (m_paintBuffer) ::DeleteObject(m_paintBuffer);
        m_paintBuffer = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
        m_paintBufferSize = size;
      }
      HDC memory = ::CreateCompatibleDC(screen);
      HGDIOBJ old = ::SelectObject(memory, m_paintBuffer);
      DrawControl(memory, ps.rcPaint);
      ::BitBlt(screen, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, memory, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
      ::SelectObject(memory, old);
      ::DeleteDC(memory);
      ::EndPaint(GetSafeHwnd(), &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (m_header && OnHeaderNotify(lParam, &result)) return result;
      break;
    }
    default:
      break;
  }
  LRESULT answer = 0;
  const bool handled = OnInputMessage(message, wParam, lParam, &answer);
  UpdateTimers();
  if (handled) return answer;
  return CRVTreeListBaseV1_15::WindowProc(message, wParam, lParam);
}

void CRVTreeListCtrl::UpdateTimers() {
  if (!GetSafeHwnd()) return;
  const bool tick = (m_hoverEnabled && m_hoverElement && !m_hoverReported) ||
                    (m_buttonDown && (m_dragging || m_marqueeOpen));
  const bool glide = (m_style & TLCS_SMOOTHSCROLL) && (m_actual.x != m_wanted.x || m_actual.y != m_wanted.y);
  if (tick != m_tickTimerOn) {
    if (tick)
      SetTimer(kDragTimer, 100);
    else
      KillTimer(kDragTimer);
    m_tickTimerOn = tick;
  }
  if (glide != m_glideTimerOn) {
    if (glide) {
      // The glide's first step measures from now, not from the last glide.
      m_lastGlide = m_glideClock->GetElapsedSeconds();
      SetTimer(kGlideTimer, 30);
    } else {
      KillTimer(kGlideTimer);
    }
    m_glideTimerOn = glide;
  }
}
