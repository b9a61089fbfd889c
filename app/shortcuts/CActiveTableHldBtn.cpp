#include "app/shortcuts/CActiveTableHldBtn.h"

#include "app/shortcuts/CActionRoutableHldBtn.h"
#include "app/shortcuts/IMainWindowCommands.h"
#include "platform/user/User.h"

void CActiveTableHldBtn::Execute(int mode, HWND window) {
  const WORD code = CActionRoutableHldBtn::NotificationOf(mode);
  if (!code) return;
  HWND target = FindTargetWindow(m_commandId, window);
  if (!target) return;
  IMainWindowCommands* mainWindow = IMainWindowCommands::s_current;
  HWND main = mainWindow ? mainWindow->GetMainWindowHandle() : nullptr;
  PostMessage(target, WM_COMMAND, MAKEWPARAM(m_commandId, code), reinterpret_cast<LPARAM>(main));
}
