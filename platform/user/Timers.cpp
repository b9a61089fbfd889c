// Window and thread timers over the thread's timer source.

#include <atomic>

#include "platform/base/WinError.h"
#include "platform/kernel/MessageQueue.h"
#include "platform/kernel/Threads.h"
#include "platform/user/TimerSource.h"
#include "platform/user/User.h"
#include "platform/user/WindowInternals.h"
#include "platform/user/WindowSystem.h"

using lumira::user::WindowSystem;

namespace {

// Thread timers get ids of their own, never 0.
UINT_PTR NextThreadTimerId() {
  static std::atomic<UINT_PTR> next{0x7FFF0000};
  return ++next;
}

}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  auto& system = WindowSystem::Instance();
  DWORD thread = GetCurrentThreadId();
  if (window) {
    thread = lumira::user::WindowThread(window);
    if (!thread) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    if (thread != GetCurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  } else {
    id = NextThreadTimerId();
  }
  system.EnsureThreadSources();
  auto timers = system.Timers(thread);
  if (!timers) return 0;
  // As on the platform, very short intervals are raised to 10 ms.
  timers->Set(window, id, elapse < 10 ? 10 : elapse, proc);
  platform::MessageQueue::Wake();
  return window && id == 0 ? 1 : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  auto timers = WindowSystem::Instance().Timers(window ? lumira::user::WindowThread(window) : GetCurrentThreadId());
  return timers && timers->Kill(window, id) ? TRUE : FALSE;
}
