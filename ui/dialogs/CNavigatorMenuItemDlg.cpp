#include "ui/dialogs/CNavigatorMenuItemDlg.h"

#include "platform/user/User.h"

LRESULT CNavigatorMenuItemDlg::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    if (CWnd* parent = GetParent()) return parent->SendMessage(message, wParam, lParam);
  }
  return CRVTessoDialog::DefWindowProc(message, wParam, lParam);
}
