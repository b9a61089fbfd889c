#include "mainwnd/keys/CMainWindowKeyboardHandler.h"

#include "app/remote/CRemoteConsumerList.h"
#include "app/shortcuts/MainWindowShortcutTable.h"
#include "platform/user/User.h"
#include "ui/menus/IMenuKeyTarget.h"

namespace {

// Built before main runs, so the table exists before any window.
CKeyToCommandMap g_mainWindowMap(BuildMainWindowShortcutTable);

}  // namespace

CKeyToCommandMap& CMainWindowKeyboardHandler::GetMainWindowKeyMap() { return g_mainWindowMap; }

void CMainWindowKeyboardHandler::InitShortcuts(HWND mainWindow) {
  LoadShortcuts(kHandlerName);
  SetTargetWindow(mainWindow);
}

bool CMainWindowKeyboardHandler::PreTranslateMessage(const MSG& message) {
  const UINT keyFlags = HIWORD(message.lParam);
  const UINT repeat = LOWORD(message.lParam);
  const UINT key = static_cast<UINT>(message.wParam);
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (!GetTargetWindow() || !IsWindowEnabled(GetTargetWindow())) return false;
      OnKeyDown(key, repeat, keyFlags);
      return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (!GetTargetWindow() || !IsWindowEnabled(GetTargetWindow())) return false;
      OnKeyUp(key, repeat, keyFlags);
      return true;
    case WM_APPCOMMAND:
      if (!CRemoteConsumerList::RemoteKeyOfAppCommand(static_cast<int>((static_cast<DWORD>(message.lParam) >> 16) & 0x0FFF)))
        return false;
      CRemoteConsumerList::GetConsumerList().OnAppCommand(message.message, message.wParam, message.lParam);
      return true;
    default:
      return false;
  }
}

bool CMainWindowKeyboardHandler::OnUnhandledKey(UINT virtualKey, UINT repeatCount, UINT keyFlags) {
  return m_unhandled && m_unhandled->HandleMenuKey(virtualKey, repeatCount, keyFlags);
}
