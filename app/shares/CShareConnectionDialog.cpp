#include "app/shares/CShareConnectionDialog.h"

#include "app/shares/CNewUNCConnectionDlg.h"
#include "platform/mfc/Mfc.h"

bool CShareConnectionDialog::Run(UINT captionId, CUNCServerConnection& connection) {
  CNewUNCConnectionDlg dialog(AfxGetMainWnd());
  dialog.SetTitleId(captionId);
  dialog.SetConnection(connection);
  if (dialog.DoModal() != IDOK) return false;
  connection = dialog.GetConnection();
  return true;
}

void RegisterShareConnectionDialog() {
  static CShareConnectionDialog dialog;
  SetShareConnectionDialog(&dialog);
}
