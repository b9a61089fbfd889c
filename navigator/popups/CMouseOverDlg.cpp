/*
 * Runs a popup dialog pinned to one screen rectangle. OnInitDialog places the window and starts a
 * timer; its ticks reach WindowProc, which polls the cursor through CheckCursorLeft and closes the
 * popup in the way it was opened.
 */
#include "navigator/popups/CMouseOverDlg.h"

#include "platform/user/User.h"

CMouseOverDlg::CMouseOverDlg(UINT templateId, CWnd* parent) : CTessoDlg(templateId, parent) {}

BOOL CMouseOverDlg::Create(UINT templateId, CWnd* parent) {
  // EndPopup reads this to choose between DestroyWindow and EndDialog, so it is set before the
  // window can receive messages.
  m_modeless = true;
  if (!CTessoDlg::Create(templateId, parent)) return FALSE;
  ::SetCapture(m_hWnd);
  return TRUE;
}

BOOL CMouseOverDlg::OnInitDialog() {
  const BOOL result = CTessoDlg::OnInitDialog();
  ::MoveWindow(m_hWnd, m_popupRect.left, m_popupRect.top, m_popupRect.right - m_popupRect.left,
               m_popupRect.bottom - m_popupRect.top, TRUE);
  SetTimer(kLeaveTimer, kLeavePeriod, nullptr);
  return result;
}

bool CMouseOverDlg::CheckCursorLeft() {
  if (!m_hWnd) return false;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  RECT own{};
  ::GetWindowRect(m_hWnd, &own);
  // PtInRect leaves out the right and bottom edges: a window from 100 to 202 holds x = 201 but not
  // 202.
  if (::PtInRect(&own, cursor)) return false;
  EndPopup();
  return true;
}

void CMouseOverDlg::EndPopup() {
  KillTimer(kLeaveTimer);
  if (m_modeless)
    DestroyWindow();
  else
    EndDialog(IDCANCEL);
}

LRESULT CMouseOverDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_WINDOWPOSCHANGING:
      // The popup cannot be moved or resized away from its spot.
      if (auto* position = reinterpret_cast<WINDOWPOS*>(lParam)) {
        position->x = m_popupRect.left;
        position->y = m_popupRect.top;
        position->cx = m_popupRect.right - m_popupRect.left;
        position->cy = m_popupRect.bottom - m_popupRect.top;
      }
      break;
    case WM_TIMER: {
      // The base class sees the tick first, because the leave check may destroy the window.
      const LRESULT result = CTessoDlg::WindowProc(message, wParam, lParam);
      if (wParam == kLeaveTimer) CheckCursorLeft();
      return result;
    }
    case WM_MOUSEMOVE:
      return 0;
    case WM_DESTROY:
      // A capture that another window has taken since is left alone.
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      break;
    default:
      break;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
