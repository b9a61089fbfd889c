/*
 * Keeps the timers and the pending mouse hover in one list and turns a due entry into a message
 * only when asked; nothing fires by itself. MillisecondsUntilReady tells how long to wait and
 * Generate builds the message, both through Ready. These two lock the window system's mutex before
 * mutex_, and that order must hold everywhere; the other methods take mutex_ alone.
 */
#include "platform/user/TimerSource.h"

#include <algorithm>

#include "platform/kernel/Clock.h"
#include "platform/kernel/Time.h"
#include "platform/user/WindowSystem.h"

namespace lumira::user {

namespace {

bool Passes(UINT message, UINT filterMin, UINT filterMax) {
  // Two zeros mean no filter, as in PeekMessage.
  return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool WindowPasses(HWND timerWindow, HWND filter) {
  if (!filter) return true;
  // A filter of -1 asks for timers without a window only.
  if (filter == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) return timerWindow == nullptr;
  if (!timerWindow) return false;
  auto& system = WindowSystem::Instance();
  // Already held when called through Ready, so this mutex must be one that a thread can lock
  // twice.
  std::lock_guard lock(system.Mutex());
  return system.IsSelfOrDescendant(timerWindow, filter);
}

}  // namespace

uint64_t TimerSource::NowMilliseconds() { return platform::Clock::Current().MonotonicNanoseconds() / 1000000u; }

// The caller must hold mutex_. Returns the index of the longest overdue entry, or -1, and in
// `wait` the time to the next one not yet due, UINT64_MAX if there is none.
int TimerSource::Ready(HWND window, UINT filterMin, UINT filterMax, uint64_t now, uint64_t* wait) {
  int best = -1;
  uint64_t soonest = UINT64_MAX;
  for (size_t i = 0; i < timers_.size(); ++i) {
    const Timer& t = timers_[i];
    if (!Passes(t.hover ? WM_MOUSEHOVER : WM_TIMER, filterMin, filterMax)) continue;
    if (!WindowPasses(t.window, window)) continue;
    if (t.due <= now) {
      // On equal due times the lower order wins. Generate renews the order of a timer it fires, so
      // such timers take turns.
      if (best < 0 || t.due < timers_[best].due || (t.due == timers_[best].due && t.order < timers_[best].order))
        best = static_cast<int>(i);
    } else {
      soonest = std::min(soonest, t.due - now);
    }
  }
  if (wait) *wait = soonest;
  return best;
}

DWORD TimerSource::MillisecondsUntilReady(HWND window, UINT filterMin, UINT filterMax) {
  std::lock_guard windows(WindowSystem::Instance().Mutex());
  std::lock_guard lock(mutex_);
  uint64_t wait = 0;
  if (Ready(window, filterMin, filterMax, NowMilliseconds(), &wait) >= 0) return 0;
  // Without a timer UINT64_MAX ends as INFINITE - 1, so the result is never INFINITE itself.
  return wait >= INFINITE ? INFINITE - 1 : static_cast<DWORD>(wait);
}

bool TimerSource::Generate(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  std::lock_guard windows(WindowSystem::Instance().Mutex());
  std::lock_guard lock(mutex_);
  const uint64_t now = NowMilliseconds();
  const int index = Ready(window, filterMin, filterMax, now, nullptr);
  if (index < 0) return false;
  Timer& t = timers_[index];
  if (t.hover) {
    message = MSG{t.window, WM_MOUSEHOVER, 0, MAKELPARAM(t.point.x, t.point.y), static_cast<DWORD>(now), {0, 0}};
    // A hover fires once, unlike a timer.
    if (remove) timers_.erase(timers_.begin() + index);
    return true;
  }
  message = MSG{t.window, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), static_cast<DWORD>(now), {0, 0}};
  if (remove) {
    // Counted from now, so missed ticks do not pile up: interval 100, due at 1000 and fetched at
    // 1350, comes next at 1450. An interval of 0 counts as 1, or the timer would be due again at
    // once.
    t.due = now + std::max<UINT>(t.interval, 1);
    t.order = nextOrder_++;
  }
  return true;
}

void TimerSource::Set(HWND window, UINT_PTR id, UINT interval, TIMERPROC proc) {
  {
    std::lock_guard lock(mutex_);
    const uint64_t due = NowMilliseconds() + interval;
    // The same window and id restart the existing timer instead of adding a second.
    for (Timer& t : timers_)
      if (!t.hover && t.window == window && t.id == id) {
        t.interval = interval, t.proc = proc, t.due = due, t.order = nextOrder_++;
        return;
      }
    timers_.push_back(Timer{window, id, interval, proc, due, nextOrder_++, false, {0, 0}});
  }
}

bool TimerSource::Kill(HWND window, UINT_PTR id) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(timers_.begin(), timers_.end(),
                         [&](const Timer& t) { return !t.hover && t.window == window && t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

void TimerSource::KillAll(HWND window) {
  std::lock_guard lock(mutex_);
  // Takes a pending hover of the window along too.
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.window == window; }),
                timers_.end());
}

bool TimerSource::Has(HWND window, UINT_PTR id) {
  std::lock_guard lock(mutex_);
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return !t.hover && t.window == window && t.id == id; });
}

void TimerSource::SetHover(HWND window, UINT delay, POINT clientPoint) {
  std::lock_guard lock(mutex_);
  // At most one hover waits in the whole list; a new one replaces it, whatever its window.
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.hover; }),
                timers_.end());
  timers_.push_back(Timer{window, 0, delay, nullptr, NowMilliseconds() + delay, nextOrder_++, true, clientPoint});
}

void TimerSource::CancelHover() {
  std::lock_guard lock(mutex_);
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.hover; }),
                timers_.end());
}

}  // namespace lumira::user

