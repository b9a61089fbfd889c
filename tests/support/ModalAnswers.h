#pragma once
// Answers the next modal windows in turn: each step gets the active window
// from inside its modal loop (a dialog, a box, a file dialog over them).
// Made just before the call that shows the first of them.

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "tests/support/WaitUntil.h"
#include "ui/info/InformationTemplate.h"

namespace lumira::test {

class ModalAnswers : public CWnd {
 public:
  using Step = std::function<void(HWND)>;
  // Windows `passOver` answers true for (a progress box that ends by
  // itself) are waited out instead of answered.
  explicit ModalAnswers(std::vector<Step> steps, std::function<bool(HWND)> passOver = {})
      : steps_(steps.begin(), steps.end()), passOver_(std::move(passOver)) {
    CreateEx(0, nullptr, "answers", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    if (!steps_.empty()) PostMessage(WM_APP);
  }
  ~ModalAnswers() override { DestroyWindow(); }

  // Clicks a button of an information box after noting its text.
  static Step Box(int button, std::vector<std::string>* texts) {
    return [texts, button](HWND box) {
      char text[1024] = {};
      ::GetDlgItemText(box, IDC_INFORMATION, text, sizeof text);
      texts->emplace_back(text);
      ::SendMessage(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    };
  }
  // Types into a field of a dialog and clicks a button.
  static Step Type(int field, std::string text, int button) {
    return [field, text = std::move(text), button](HWND dialog) {
      if (field) ::SetDlgItemText(dialog, field, text.c_str());
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    };
  }

  // Handles the thread's messages until `done` holds (false after the
  // limit), for boxes that come up later from the thread's own work (a
  // timer); the answers' own message is left to the boxes' loops, where
  // the box is the active window.
  static bool PumpUntil(const std::function<bool()>& done) {
    return WaitUntil([&done] {
      MSG message;
      for (int i = 0; i < 100 && (::PeekMessage(&message, nullptr, 0, WM_APP - 1, PM_REMOVE) ||
                                  ::PeekMessage(&message, nullptr, WM_APP + 1, 0xFFFFFFFF, PM_REMOVE));
           ++i) {
        ::TranslateMessage(&message);
        ::DispatchMessage(&message);
      }
      return done();
    });
  }

  int answered = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && wParam == kLookAgain) {
      ::KillTimer(m_hWnd, kLookAgain);
      message = WM_APP;
    }
    if (message != WM_APP) return CWnd::WindowProc(message, wParam, lParam);
    HWND active = ::GetActiveWindow();
    if (!active || active == m_hWnd || steps_.empty()) return 0;
    if (passOver_ && passOver_(active)) {
      // A timer, not a message of its own: a pump that runs until the
      // queue is empty (a progress box's) would never get past that.
      ::SetTimer(m_hWnd, kLookAgain, 5, nullptr);
      return 0;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    ++answered;
    // The next window opens once this one is done with.
    if (!steps_.empty()) PostMessage(WM_APP);
    step(active);
    return 0;
  }

 private:
  static constexpr UINT_PTR kLookAgain = 1;
  std::deque<Step> steps_;
  std::function<bool(HWND)> passOver_;
};

}  // namespace lumira::test
