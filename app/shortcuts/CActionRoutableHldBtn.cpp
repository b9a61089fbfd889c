#include "app/shortcuts/CActionRoutableHldBtn.h"

#include "platform/user/User.h"

WORD CActionRoutableHldBtn::NotificationOf(int mode) {
  if (mode & KeyPressed) return kPressed;
  if (mode & (RemoteReleased | KeyReleased)) return kReleased;
  return 0;
}

void CActionRoutableHldBtn::Execute(int mode, HWND window) {
  const WORD code = NotificationOf(mode);
  if (!code) return;
  if (HWND target = FindTargetWindow(m_commandId, window))
    PostMessage(target, WM_COMMAND, MAKEWPARAM(m_commandId, code), reinterpret_cast<LPARAM>(target));
}
