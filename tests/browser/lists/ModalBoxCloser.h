#pragma once
// Answers the next modal box with OK from the box's own loop, and notes
// whether one was shown: made just before the call that shows the box.

#include "platform/mfc/Mfc.h"

namespace browser_lists_test {

class ModalBoxCloser : public CWnd {
 public:
  ModalBoxCloser() {
    CreateEx(0, nullptr, "closer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    PostMessage(WM_APP);
  }
  ~ModalBoxCloser() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_APP) return CWnd::WindowProc(message, wParam, lParam);
    HWND box = ::GetActiveWindow();
    shown = box != nullptr;
    if (box) ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  }
  bool shown = false;
};

}  // namespace browser_lists_test
