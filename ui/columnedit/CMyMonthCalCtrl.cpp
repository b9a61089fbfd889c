/*
 * Lets the base calendar handle each message first, then reports a focus loss to the parent
 * synchronously.
 */
#include "ui/columnedit/CMyMonthCalCtrl.h"

#include "platform/user/Controls.h"
#include "platform/user/User.h"

LRESULT CMyMonthCalCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CMonthCalCtrl::WindowProc(message, wParam, lParam);
  // The handle is tested after the base call, which may have ended the window.
  if (message == WM_KILLFOCUS && m_hWnd) {
    if (HWND parent = ::GetParent(m_hWnd)) {
      const int id = ::GetDlgCtrlID(m_hWnd);
      ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(m_hWnd));
    }
  }
  return result;
}
