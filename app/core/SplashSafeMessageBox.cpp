#include "app/core/SplashSafeMessageBox.h"

#include "platform/base/CString.h"
#include "platform/user/User.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/info/InfoMessageBox.h"

void CloseSplash() {
  // The application closes its splash on the GUI thread only.
  if (IDialogApplication* application = GetDialogApplication()) application->CloseSplash();
}

// The program's message box closes the splash first and, from another
// thread, shows the box on the GUI thread.
int SplashSafeMessageBox(LPCSTR text, UINT type, UINT) {
  return InfoMessageBox(text ? text : "", 0, type, IDOK, nullptr, nullptr);
}

int SplashSafeMessageBoxId(UINT stringId, UINT type, UINT helpId) {
  CString text;
  text.LoadString(stringId);
  return SplashSafeMessageBox(text.GetString(), type, helpId);
}
