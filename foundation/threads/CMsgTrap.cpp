#include "foundation/threads/CMsgTrap.h"

void CMsgTrap::SetTarget(CWnd* dialog, UINT message) {
  m_pTarget = dialog;
  m_nTrapMessage = message;
}

BOOL CMsgTrap::PreTranslateMessage(MSG* message) {
  if (m_pTarget && m_pTarget->m_hWnd && m_nTrapMessage != 0 &&
      m_pTarget->SendMessage(m_nTrapMessage, 0, reinterpret_cast<LPARAM>(message)) == 0) {
    return TRUE;
  }
  return CWnd::PreTranslateMessage(message);
}
