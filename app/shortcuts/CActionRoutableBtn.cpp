#include "app/shortcuts/CActionRoutableBtn.h"

#include "platform/user/User.h"

void CActionRoutableBtn::Execute(int mode, HWND window) {
  const bool acts = (mode & KeyPressed) || (m_repeat && (mode & KeyRepeated));
  if (!acts || !m_commandId) return;
  if (HWND target = FindTargetWindow(m_commandId, window))
    PostMessage(target, WM_COMMAND, LOWORD(m_commandId), 0);
}
