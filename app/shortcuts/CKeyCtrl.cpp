#include "app/shortcuts/CKeyCtrl.h"

#include "app/shortcuts/DialogIdentity.h"

bool CKeyCtrl::GetDescription(CString& text, HWND) const {
  if (!m_descriptionId) return false;
  return text.LoadString(static_cast<UINT>(m_descriptionId)) != FALSE;
}

bool CKeyCtrl::Matches(int commandId, HWND window) const {
  if (commandId != m_controlId) return false;
  if (!window) return m_dialogId == 0;
  return shortcuts::IsControlOfDialog(window, m_dialogId, m_controlId);
}
