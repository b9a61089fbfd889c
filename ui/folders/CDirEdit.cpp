/*
 * Sorts the keystrokes of the path field. Tab, Escape and Enter act on the picker and are not
 * passed on to the edit control as characters; other characters change the text first and are
 * reported afterwards.
 */
#include "ui/folders/CDirEdit.h"

#include "platform/user/User.h"
#include "ui/folders/CDirDialog.h"

namespace {
constexpr WPARAM kCtrlC = 3;
}  // namespace

LRESULT CDirEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) return CEdit::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
  // Delete produces no WM_CHAR, so it is reported from here, with completion off.
  if (message == WM_KEYDOWN && wParam == VK_DELETE) {
    const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    m_picker.OnPathEdited(false, false);
    return result;
  }
  if (message != WM_CHAR) return CEdit::WindowProc(message, wParam, lParam);
  switch (wParam) {
    // Copying leaves the text as it is, so the picker is not told.
    case kCtrlC:
      return CEdit::WindowProc(message, wParam, lParam);
    case VK_TAB: {
      const BOOL back = GetKeyState(VK_SHIFT) < 0;
      if (HWND next = ::GetNextDlgTabItem(m_picker.m_hWnd, m_hWnd, back)) ::SetFocus(next);
      return 0;
    }
    case VK_ESCAPE:
      m_picker.EndDialog(IDCANCEL);
      return 0;
    case VK_RETURN:
      m_picker.OnPathEnter();
      return 0;
    default: {
      const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
      m_picker.OnPathEdited(wParam == VK_BACK, true);
      return result;
    }
  }
}
