#pragma once
// Answers the next modal box with OK (or `answer`) from the box's own
// loop, and notes whether one was shown and its caption: made just before
// the call that shows the box.

#include "platform/mfc/Mfc.h"

namespace browser_lists_test {

class ModalBoxCloser : public CWnd {
 public:
  explicit ModalBoxCloser(int answer = IDOK) : answer_(answer) {
    CreateEx(0, nullptr, "closer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    PostMessage(WM_APP);
  }
  ~ModalBoxCloser() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_APP) return CWnd::WindowProc(message, wParam, lParam);
    HWND box = ::GetActiveWindow();
    shown = box != nullptr;
    if (!box) return 0;
    char text[512] = "";
    ::GetWindowText(box, text, sizeof text);
    caption = text;
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(answer_, BN_CLICKED), 0);
    return 0;
  }
  bool shown = false;
  CString caption;

 private:
  int answer_;
};

}  // namespace browser_lists_test
