#include "video/fullscreen/CIntegratedVideoScreen.h"

#include "platform/user/User.h"
#include "video/fullscreen/CFullscreenWnd.h"

void CIntegratedVideoScreen::Forward(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_view.GetSafeHwnd()) return;
  POINT at{static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
           static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
  ::MapWindowPoints(GetSafeHwnd(), m_view.GetSafeHwnd(), &at, 1);
  m_view.OnScreenMouse(message, static_cast<UINT>(wParam), at);
}

// The picture's own handling of a left click comes first (a crop being
// drawn); moves and right clicks reach the view before it.
LRESULT CIntegratedVideoScreen::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      const LRESULT result = CAnimateWnd::WindowProc(message, wParam, lParam);
      Forward(message, wParam, lParam);
      return result;
    }
    case WM_MOUSEMOVE:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      Forward(message, wParam, lParam);
      break;
    case WM_LBUTTONDBLCLK:
      // A double click on the full-screen picture does not ask for the
      // full-screen view again.
      return 0;
    default:
      break;
  }
  return CAnimateWnd::WindowProc(message, wParam, lParam);
}
