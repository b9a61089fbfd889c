/*
 * Offers key messages to the main window's keyboard handler before the button handles them.
 * PreTranslateMessage ends a plain key message that the handler takes. WindowProc also covers the
 * WM_SYSKEY messages and passes the message on to the base class whatever the handler answers.
 */
#include "navigator/menu/CNavigatorMenuButton.h"

#include "mainwnd/window/CKestruneDlg.h"
#include "platform/user/User.h"
#include "ui/dialogs/IDialogKeyHandler.h"

namespace {

IDialogKeyHandler* MainWindowKeys() {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  // Looked up anew for each message; null while the main window has no handle, and the key then
  // goes straight to the base class.
  return window && window->GetSafeHwnd() ? window->GetKeyboardHandler() : nullptr;
}

// The low word counts repeats, the high word holds scan code and flags: 0x001E0001 gives 1 and
// 0x1E.
UINT RepeatCount(LPARAM lParam) { return LOWORD(static_cast<DWORD>(lParam)); }
UINT KeyFlags(LPARAM lParam) { return HIWORD(static_cast<DWORD>(lParam)); }

}  // namespace

BOOL CNavigatorMenuButton::PreTranslateMessage(MSG* message) {
  if (message && (message->message == WM_KEYDOWN || message->message == WM_KEYUP)) {
    if (IDialogKeyHandler* keys = MainWindowKeys()) {
      const UINT key = static_cast<UINT>(message->wParam);
      const bool taken = message->message == WM_KEYDOWN
                             ? keys->OnKeyDown(key, RepeatCount(message->lParam), KeyFlags(message->lParam))
                             : keys->OnKeyUp(key, RepeatCount(message->lParam), KeyFlags(message->lParam));
      // TRUE ends the message here, so it is not dispatched to the button's window.
      if (taken) return TRUE;
    }
  }
  return CRV_AssistantButton::PreTranslateMessage(message);
}

LRESULT CNavigatorMenuButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Keys sent straight to the window (not through the loop's
  // pre-translation) still pass the shortcuts first.
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP || message == WM_SYSKEYUP) {
    if (IDialogKeyHandler* keys = MainWindowKeys()) {
      const UINT key = static_cast<UINT>(wParam);
      if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
        keys->OnKeyDown(key, RepeatCount(lParam), KeyFlags(lParam));
      else
        keys->OnKeyUp(key, RepeatCount(lParam), KeyFlags(lParam));
    }
  }
  return CRV_AssistantButton::WindowProc(message, wParam, lParam);
}
