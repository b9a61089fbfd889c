#include "navigator/base/CNavigator.h"

#include "navigator/menu/CNavigatorMenu.h"
#include "platform/user/User.h"

CNavigator::CNavigator(CWnd* parent) : CRVTessoDialog(kDialogId, parent) {
  SetHelpName("Navigator");
}

CNavigator::~CNavigator() = default;

BOOL CNavigator::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  CreateHeader();
  CreateMenu();
  CreateFooter();
  RestoreState();
  EnableToolTips(TRUE);
  OnInitDone();
  return 1;
}

BOOL CNavigator::CreateMenuWindow(CNavigatorMenu& menu, CWnd* parent, BOOL visible) {
  RECT client{};
  GetClientRect(&client);
  if (!menu.Create(client, parent, visible)) return FALSE;
  if (!menu.FillMenu()) return FALSE;
  menu.SetClippingParent(GetParent());
  menu.Relayout(false);
  return TRUE;
}

void CNavigator::OnDestroyNavigator() {
  StoreState();
  DestroyHeader();
  DestroyMenu();
  DestroyFooter();
  if (m_owned) {
    if (m_owned->GetSafeHwnd()) m_owned->DestroyWindow();
    m_owned.reset();
  }
}

LRESULT CNavigator::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
    if (create) create->style |= WS_CLIPCHILDREN;
    ModifyStyle(0, WS_CLIPCHILDREN);
  }
  if (message == WM_DESTROY) OnDestroyNavigator();
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}
