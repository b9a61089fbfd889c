/*
 * Offers button and move messages to the monitor before the base class, but handles the wheel the
 * other way round.
 */
#include "video/monitor/CAnimateDlgWnd.h"

#include "platform/user/User.h"
#include "video/monitor/CVideoMonitorDlg.h"

CAnimateDlgWnd::CAnimateDlgWnd() { SetPriority(kPriority); }

// A control still alive gets its former window procedure back, so its messages no longer come to
// this object.
CAnimateDlgWnd::~CAnimateDlgWnd() {
  if (GetSafeHwnd()) UnsubclassWindow();
}

LRESULT CAnimateDlgWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDBLCLK:
      if (m_monitor && m_monitor->GetSafeHwnd()) {
        // The halves are signed: with the mouse captured, a point 5 pixels left of the window
        // arrives as 0xFFFB and must read as -5.
        POINT at{static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                 static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
        ::MapWindowPoints(GetSafeHwnd(), m_monitor->GetSafeHwnd(), &at, 1);
        // A message the monitor declines goes on to the base class with its original coordinates.
        if (m_monitor->OnMonitorMouse(message, static_cast<UINT>(wParam), at)) return 0;
      }
      break;
    case WM_MOUSEWHEEL: {
      // The wheel zooms the picture: the monitor's zoom displays follow.
      const LRESULT result = CAnimateWnd::WindowProc(message, wParam, lParam);
      if (m_monitor && m_monitor->GetSafeHwnd()) m_monitor->RefreshPictureDisplays();
      return result;
    }
    default:
      break;
  }
  return CAnimateWnd::WindowProc(message, wParam, lParam);
}
