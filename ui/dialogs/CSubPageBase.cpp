#include "ui/dialogs/CSubPageBase.h"

#include "platform/user/User.h"

CSubPageBase::CSubPageBase(UINT templateId, CWnd* parent) : CRVTessoDialog(templateId, parent) {}

BOOL CSubPageBase::PreTranslateMessage(MSG* message) {
  if (m_host && message && message->message == WM_KEYDOWN &&
      (message->wParam == VK_UP || message->wParam == VK_DOWN))
    return ::SendMessage(m_host, kForwardKeyMessage, message->wParam, reinterpret_cast<LPARAM>(message)) != 0;
  return CRVTessoDialog::PreTranslateMessage(message);
}

LRESULT CSubPageBase::OnForwardedKey(WPARAM wParam, LPARAM lParam) {
  const auto* forwarded = reinterpret_cast<const MSG*>(lParam);
  // The key travels up a chain of nested pages to the first window that is
  // not itself a hosted page.
  if (forwarded && forwarded->message == WM_KEYDOWN && m_host)
    return ::SendMessage(m_host, kForwardKeyMessage, wParam, lParam);
  return static_cast<LRESULT>(E_FAIL);
}

LRESULT CSubPageBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kForwardKeyMessage) return OnForwardedKey(wParam, lParam);
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}

LRESULT CSubPageBase::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && m_host) {
    const UINT code = HIWORD(static_cast<DWORD>(wParam));
    if (code == 0 || code == CBN_KILLFOCUS || code == EN_KILLFOCUS)
      return ::SendMessage(m_host, WM_COMMAND, wParam, lParam);
  }
  return CRVTessoDialog::DefWindowProc(message, wParam, lParam);
}

void CSubPageBase::OnOK() {
  if (m_host) {
    ::SendMessage(m_host, WM_COMMAND, IDOK, 0);
    return;
  }
  CRVTessoDialog::OnOK();
}

void CSubPageBase::OnCancel() {
  if (m_host) {
    ::SendMessage(m_host, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  CRVTessoDialog::OnCancel();
}
