#pragma once
// The timers of one thread: WM_TIMER for window and thread timers, and the
// hover notice of mouse tracking, due by the platform's clock (which a test
// may run forward by hand). A timer that fell behind fires once, then counts
// its interval from that moment, as WM_TIMER does. Its lock is taken after
// the window system's, never before.

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/kernel/MessageSource.h"
#include "platform/user/UserTypes.h"

namespace lumira::user {

class TimerSource : public platform::MessageSource {
 public:
  UINT StatusBits() const override { return QS_TIMER; }
  DWORD MillisecondsUntilReady(HWND window, UINT filterMin, UINT filterMax) override;
  bool Generate(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool remove) override;

  // Replaces a timer of the same window and id.
  void Set(HWND window, UINT_PTR id, UINT interval, TIMERPROC proc);
  bool Kill(HWND window, UINT_PTR id);
  void KillAll(HWND window);
  bool Has(HWND window, UINT_PTR id);
  // WM_MOUSEHOVER to `window` after `delay`, unless cancelled first.
  void SetHover(HWND window, UINT delay, POINT clientPoint);
  void CancelHover();

  static uint64_t NowMilliseconds();

 private:
  struct Timer {
    HWND window;
    UINT_PTR id;
    UINT interval;
    TIMERPROC proc;
    uint64_t due;
    uint64_t order;
    bool hover;
    POINT point;
  };
  int Ready(HWND window, UINT filterMin, UINT filterMax, uint64_t now, uint64_t* wait);

  std::mutex mutex_;
  std::vector<Timer> timers_;
  uint64_t nextOrder_ = 0;
};

}  // namespace lumira::user
