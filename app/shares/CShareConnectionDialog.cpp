/*
 * Lets the share commands ask the user through an interface, without knowing the dialog class
 * behind it.
 */
#include "app/shares/CShareConnectionDialog.h"

#include "app/shares/CNewUNCConnectionDlg.h"
#include "platform/files/ShownPath.h"
#include "platform/mfc/Mfc.h"
#include "ui/info/InfoMessageBox.h"

bool CShareConnectionDialog::Run(UINT captionId, CUNCServerConnection& connection) {
  CNewUNCConnectionDlg dialog(AfxGetMainWnd());
  dialog.SetTitleId(captionId);
  // The dialog works on its own copy, so the caller's connection changes just when OK ends it;
  // Cancel leaves it as it was.
  dialog.SetConnection(connection);
  if (dialog.DoModal() != IDOK) return false;
  connection = dialog.GetConnection();
  return true;
}

bool CShareConnectionDialog::AgreesToPasswordFile(const CUNCServerConnection& share, const std::string& file) {
  const std::string text = "No keyring (secret service) runs on this desktop. The password of \"" +
                           std::string(share.GetUserName().GetString()) + "\" for " +
                           platform::ShownPath(share.GetSharePath().GetFullPathString().GetString()) +
                           " can only be kept unencrypted, in a file that only you can read:\n" + file +
                           "\n\nKeep the password in that file?";
  // The second button, No, is preselected, and an answer other than Yes counts as a refusal.
  return InfoMessageBox(text.c_str(), 0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, -1, AfxGetMainWnd(), nullptr) ==
         IDYES;
}

void RegisterShareConnectionDialog() {
  // Static because its address is registered and must stay valid after this function returns.
  static CShareConnectionDialog dialog;
  SetShareConnectionDialog(&dialog);
}
