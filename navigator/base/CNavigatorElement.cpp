#include "navigator/base/CNavigatorElement.h"

#include "platform/user/User.h"

namespace {
constexpr UINT kListDropMessage = 0x4DE, kListDropDoneMessage = 0x4DF;
}

bool ForwardNavigatorMessage(CWnd* target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_COMMAND && message != kListDropMessage && message != kListDropDoneMessage) return false;
  *result = target && target->GetSafeHwnd() ? target->SendMessage(message, wParam, lParam) : 0;
  return true;
}

CNavigatorElement::CNavigatorElement(UINT dialogId, CWnd* parent)
    : CRVTessoDialog(dialogId, parent), m_dialogId(dialogId) {}

BOOL CNavigatorElement::CreateElement(CWnd* parent) { return CDialog::Create(m_dialogId, parent); }

void CNavigatorElement::DestroyElement() {
  if (GetSafeHwnd()) DestroyWindow();
}

void CNavigatorElement::SetRect(const RECT& rect) {
  if (GetSafeHwnd()) MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void CNavigatorElement::Redraw(const RECT* rect) {
  if (GetSafeHwnd()) RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
}

void CNavigatorElement::Show() {
  if (GetSafeHwnd()) ShowWindow(SW_SHOW);
}

void CNavigatorElement::Hide() {
  if (GetSafeHwnd()) ShowWindow(SW_HIDE);
}

LRESULT CNavigatorElement::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ForwardNavigatorMessage(GetParent(), message, wParam, lParam, &result)) return result;
  return CRVTessoDialog::DefWindowProc(message, wParam, lParam);
}
