#include "ui/dialogs/CNavigatorMenuItemDlg.h"

#include "platform/user/User.h"

LRESULT CNavigatorMenuItemDlg::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Commands and the main window's list drops (1246, 1247) from the page's
  // controls belong to the navigator that shows the page.
  if (message == WM_COMMAND || message == 0x4DE || message == 0x4DF) {
    if (CWnd* parent = GetParent()) return parent->SendMessage(message, wParam, lParam);
  }
  return CRVTessoDialog::DefWindowProc(message, wParam, lParam);
}
