#include "skin/render/WindowsTimer.h"

#include <mutex>

#include "platform/kernel/Time.h"

namespace rvlibs::timing {

BEGIN_MESSAGE_MAP(WindowsTimer, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

WindowsTimer::WindowsTimer() = default;
WindowsTimer::~WindowsTimer() = default;

void WindowsTimer::Start() {
  if (m_timerId != 0) Stop();
  m_lastTime = timeGetTime();
  m_timerId = GetSafeHwnd() ? static_cast<unsigned int>(SetTimer(1, m_interval, nullptr)) : 0;
}

BOOL WindowsTimer::Stop() {
  const BOOL killed = GetSafeHwnd() ? KillTimer(m_timerId) : FALSE;
  m_timerId = 0;
  return killed;
}

void WindowsTimer::OnTimer(UINT_PTR) {
  const unsigned int now = timeGetTime();
  TimerTick tick;
  tick.elapsed = now - m_lastTime;  // unsigned: right across the 49.7-day wrap
  tick.lastTime = m_lastTime;
  tick.interval = m_interval;
  {
    // Held during the calls, as listeners may be added from other threads;
    // the lock is recursive, so a listener may add listeners here, and
    // those are reached in this same fan-out.
    std::lock_guard guard(Lock());
    const auto& listeners = Listeners();
    for (auto it = listeners.begin(); it != listeners.end(); ++it) (*it)->OnTimer(&tick);
  }
  m_lastTime = now;
  Default();
}

}  // namespace rvlibs::timing
