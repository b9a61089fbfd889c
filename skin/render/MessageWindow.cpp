#include "skin/render/MessageWindow.h"

namespace rvlibs {

MessageWindow::MessageWindow() {
  CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr, nullptr), "CRV_MessageWindow", 0, 0, 0, 0, 0, HWND_MESSAGE,
           nullptr, nullptr);
}

MessageWindow::~MessageWindow() {
  if (GetSafeHwnd()) DestroyWindow();
}

}  // namespace rvlibs
