#pragma once
// What the database list tests share: an owner window on the headless
// display that records the list's commands and answers the system question
// box open at the time its posted answer arrives, and a route that keeps
// the skin's missing-image reports quiet.

#include <utility>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"

namespace dblist_test {

class OwnerWindow : public CWnd {
 public:
  bool Make() {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr) != FALSE;
  }
  // The next time this thread's message loop (or a box's) runs, answers the
  // system box that is open then, if any, with `answer`.
  void AnswerLater(int answer) {
    m_answer = answer;
    PostMessage(kAnswer, 0, 0);
  }
  std::vector<std::pair<WPARAM, LPARAM>> commands;
  int boxesAnswered = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kAnswer) {
      if (HWND box = ::FindWindow(nullptr, "browser_tests")) {
        ++boxesAnswered;
        ::SendMessage(::GetDlgItem(box, m_answer), BM_CLICK, 0, 0);
      }
      return 0;
    }
    if (message == WM_COMMAND) {
      commands.emplace_back(wParam, lParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  static constexpr UINT kAnswer = WM_APP + 7;
  int m_answer = IDYES;
};

// The program's skin is not installed for tests; its missing rating images
// are reported in a routed box, which nobody answers here.
class SilentMessageBoxes : public IMessageBoxRoute {
 public:
  SilentMessageBoxes() { SetMessageBoxRoute(this); }
  ~SilentMessageBoxes() override { SetMessageBoxRoute(nullptr); }
  int ShowMessageBox(LPCSTR, UINT) override { return IDOK; }
};

inline void Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

}  // namespace dblist_test
