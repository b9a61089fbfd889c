#include "video/fullscreen/IFullscreenWndMouseMove.h"

#include "platform/user/User.h"
#include "video/fullscreen/CFullscreenWnd.h"

void IFullscreenWndMouseMove::ForwardMouseMove(UINT flags, int x, int y) {
  if (m_fullscreen && m_fullscreen->GetSafeHwnd()) m_fullscreen->OnMouseMoveAt(flags, POINT{x, y});
}

void IFullscreenWndMouseMove::ForwardMouseMessage(const MSG& message) {
  if (message.message != WM_MOUSEMOVE || !message.hwnd) return;
  RECT window{};
  if (!::GetWindowRect(message.hwnd, &window)) return;
  // The point is the message window's client point; its window's corner
  // makes it a point of the screen, as the view's triggers are.
  const int x = static_cast<short>(LOWORD(static_cast<DWORD>(message.lParam))) + window.left;
  const int y = static_cast<short>(HIWORD(static_cast<DWORD>(message.lParam))) + window.top;
  OnForwardMouseMove(static_cast<UINT>(message.wParam), x, y);
}

void IFullscreenWndMouseMove::OnForwardMouseMove(UINT flags, int x, int y) {
  if (!m_fullscreen || !m_fullscreen->GetSafeHwnd()) return;
  POINT at{x, y};
  m_fullscreen->ScreenToClient(&at);
  ForwardMouseMove(flags, at.x, at.y);
}
