#pragma once
// What the backup tests run the lists and dialogs on: a visible owner
// window on the headless display, and message boxes that answer OK at once
// (the program's skin, whose missing pictures they report, is not
// installed for tests).

#include "app/route/IMessageBoxRoute.h"
#include "platform/mfc/Mfc.h"

namespace backup_test {

class Owner : public CWnd {
 public:
  bool Make() {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr) != FALSE;
  }
};

class SilentMessageBoxes : public IMessageBoxRoute {
 public:
  SilentMessageBoxes() { SetMessageBoxRoute(this); }
  ~SilentMessageBoxes() override { SetMessageBoxRoute(nullptr); }
  int ShowMessageBox(LPCSTR, UINT) override { return IDOK; }
};

}  // namespace backup_test
