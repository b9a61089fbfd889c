// The multimedia timers: one thread for all of them, as on Windows, so that
// a callback never runs concurrently with another timer's.

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#include "platform/kernel/Clock.h"
#include "platform/kernel/Time.h"

namespace {

using platform::Clock;

constexpr uint64_t kNanosecondsPerMs = 1000000ull;
// Bounds the wait of a test clock's move for callbacks that block, so that a
// faulty test fails instead of hanging.
constexpr auto kSettleLimit = std::chrono::seconds(10);

struct Timer {
  uint64_t deadline;  // monotonic nanoseconds
  uint64_t period;    // nanoseconds; 0 for a one-shot timer
  UINT resolution;
  LPTIMECALLBACK callback;
  DWORD_PTR user;
};

class TimerThread {
 public:
  static TimerThread& Instance() {
    // Never destroyed: callbacks may still be due while statics go away.
    static TimerThread* const instance = new TimerThread;
    return *instance;
  }

  MMRESULT Add(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
    std::unique_lock lock(m_lock);
    StartLocked();
    UINT id = 0;
    do {
      id = ++m_lastId;
    } while (id == 0 || m_timers.count(id));
    const uint64_t period = static_cast<uint64_t>(delay) * kNanosecondsPerMs;
    m_timers[id] = Timer{Clock::Current().MonotonicNanoseconds() + period,
                         (flags & TIME_PERIODIC) ? period : 0, resolution, callback, user};
    m_changed.notify_all();
    return id;
  }

  MMRESULT Kill(UINT id) {
    std::unique_lock lock(m_lock);
    if (!m_timers.erase(id)) return MMSYSERR_INVALPARAM;
    if (std::this_thread::get_id() != m_threadId)
      m_changed.wait(lock, [&] { return m_running != id; });
    m_changed.notify_all();
    return TIMERR_NOERROR;
  }

  // A test clock moved: run what is due before the mover goes on.
  void OnClockMoved() {
    std::unique_lock lock(m_lock);
    if (!m_started) return;
    const uint64_t generation = ++m_generation;
    m_changed.notify_all();
    if (std::this_thread::get_id() == m_threadId) return;
    m_changed.wait_for(lock, kSettleLimit, [&] { return m_settled >= generation; });
  }

 private:
  void StartLocked() {
    if (m_started) return;
    m_started = true;
    Clock::SetMoveListener([] { Instance().OnClockMoved(); });
    std::thread thread([this] { Run(); });
    m_threadId = thread.get_id();
    pthread_setname_np(thread.native_handle(), "mmtimer");
    thread.detach();
  }

  void Run() {
    std::unique_lock lock(m_lock);
    for (;;) {
      const uint64_t generation = m_generation;
      const Clock& clock = Clock::Current();
      const uint64_t now = clock.MonotonicNanoseconds();
      auto due = m_timers.end();
      for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
        if (due == m_timers.end() || it->second.deadline < due->second.deadline) due = it;
      if (due != m_timers.end() && due->second.deadline <= now) {
        RunOne(lock, due->first);
        continue;
      }
      m_settled = generation;
      m_changed.notify_all();
      if (due == m_timers.end() || !clock.RunsByItself()) {
        m_changed.wait(lock);
      } else {
        // The system clock is CLOCK_MONOTONIC, as is the steady clock: an
        // absolute deadline, so the period does not drift by the time the
        // callbacks take.
        const std::chrono::steady_clock::time_point deadline{std::chrono::nanoseconds(due->second.deadline)};
        m_changed.wait_until(lock, deadline);
      }
    }
  }

  void RunOne(std::unique_lock<std::mutex>& lock, UINT id) {
    Timer& timer = m_timers[id];
    const Timer copy = timer;
    if (timer.period) timer.deadline += timer.period;
    m_running = id;
    lock.unlock();
    copy.callback(id, 0, copy.user, 0, 0);
    lock.lock();
    m_running = 0;
    if (!copy.period) m_timers.erase(id);
    m_changed.notify_all();
  }

  std::mutex m_lock;
  std::condition_variable m_changed;
  std::map<UINT, Timer> m_timers;
  UINT m_lastId = 0;
  UINT m_running = 0;
  uint64_t m_generation = 0;
  uint64_t m_settled = 0;
  bool m_started = false;
  std::thread::id m_threadId;
};

}  // namespace

MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
  if (delay == 0 || !callback || (flags & ~TIME_PERIODIC) != 0) return 0;
  return TimerThread::Instance().Add(delay, resolution, callback, user, flags);
}

MMRESULT timeKillEvent(UINT timerId) { return TimerThread::Instance().Kill(timerId); }
