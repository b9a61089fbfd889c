#include "app/core/SplashSafeMessageBox.h"

#include "app/core/CKestruneApp.h"
#include "platform/base/CString.h"
#include "platform/user/User.h"

namespace {
CKestruneApp* App() { return dynamic_cast<CKestruneApp*>(AfxGetApp()); }
}  // namespace

void CloseSplash() {
  if (CKestruneApp* app = App()) app->CloseSplash();
}

int SplashSafeMessageBox(LPCSTR text, UINT type, UINT) {
  CKestruneApp* app = App();
  if (!app) return ::MessageBox(nullptr, text ? text : "", "", type);
  app->CloseSplash();
  return app->DoMessageBox(text ? text : "", type, IDOK);
}

int SplashSafeMessageBoxId(UINT stringId, UINT type, UINT helpId) {
  CString text;
  text.LoadString(stringId);
  return SplashSafeMessageBox(text.GetString(), type, helpId);
}
