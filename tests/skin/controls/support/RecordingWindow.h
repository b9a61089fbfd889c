#pragma once
// A top-level window for control tests: it records the private messages
// (WM_USER and up) that its controls send or post to it, and pumps the
// posted ones in.

#include <vector>

#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"

namespace skin_controls_test {

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class RecordingWindow : public CWnd {
 public:
  bool Make(int width, int height) {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr) != FALSE;
  }
  // Dispatches every message waiting on this thread.
  static void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  std::vector<Received> Of(UINT message) const {
    std::vector<Received> out;
    for (const Received& r : received)
      if (r.message == message) out.push_back(r);
    return out;
  }
  std::vector<Received> received;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER) received.push_back(Received{message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

}  // namespace skin_controls_test
