#include "navigator/browser/CDBNaviElement.h"

#include "navigator/base/CNavigator.h"
#include "platform/user/User.h"

CDBNaviElement::CDBNaviElement(CNavigator& navigator) : CNavigatorElement(kDialogId, nullptr), m_menu(&navigator) {}

CDBNaviElement::~CDBNaviElement() {
  if (m_menu.GetSafeHwnd()) m_menu.DestroyWindow();
}

BOOL CDBNaviElement::CreateIn(CNavigator& navigator) {
  if (!CreateElement(&navigator)) return FALSE;
  return navigator.CreateMenuWindow(m_menu, this, TRUE);
}

bool CDBNaviElement::OnInitSkinDialog() {
  m_menu.LoadTopicStates();
  return true;
}

bool CDBNaviElement::OnExitSkinDialog() {
  m_menu.SaveTopicStates();
  return true;
}

void CDBNaviElement::DestroyElement() {
  if (m_menu.GetSafeHwnd()) m_menu.DestroyWindow();
  CNavigatorElement::DestroyElement();
}

CRV_RVTLCBaseListbox* CDBNaviElement::GetListbox(int listId) {
  return GetSafeHwnd() ? m_menu.GetListbox(listId) : nullptr;
}

CRV_RVTLCBaseListbox* CDBNaviElement::ActivateList(int listId, int kind, int) {
  return m_menu.ActivateList(listId, kind, 1);
}

void CDBNaviElement::SetRect(const RECT& rect) {
  CNavigatorElement::SetRect(rect);
  if (m_menu.GetSafeHwnd())
    m_menu.MoveWindow(0, 0, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void CDBNaviElement::Show() {
  CNavigatorElement::Show();
  if (m_menu.GetSafeHwnd()) m_menu.ShowWindow(SW_SHOW);
}

void CDBNaviElement::Hide() {
  CNavigatorElement::Hide();
  if (m_menu.GetSafeHwnd()) m_menu.ShowWindow(SW_HIDE);
}
