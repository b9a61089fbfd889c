#include "app/sync/CSynchronizerRegistry.h"

#include <algorithm>

#include "app/sync/CThreadSynchronizer.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"

int CSynchronizerRegistry::NextSequence() { return m_sequence.fetch_add(1) + 1; }

void CSynchronizerRegistry::PostLocked() {
  if (!m_target || !m_message) return;
  for (int attempt = 0; attempt < kPostAttempts; ++attempt) {
    if (PostMessage(m_target, m_message, static_cast<WPARAM>(m_sequence.load()), 0)) return;
    Sleep(0);
  }
}

void CSynchronizerRegistry::Enqueue(CThreadSynchronizer* synchronizer) {
  LockAdapter lock{m_lock};
  std::lock_guard guard(lock);
  m_list.push_back(synchronizer);
  PostLocked();
}

void CSynchronizerRegistry::Remove(CThreadSynchronizer* synchronizer) {
  LockAdapter lock{m_lock};
  std::unique_lock guard(lock);
  std::erase(m_list, synchronizer);
  std::erase(m_kept, synchronizer);
  if (m_running == synchronizer) m_runningRemoved = true;
  // The GUI thread itself may be the one running it (an object that ends
  // itself from OnInvoke): waiting there would never end.
  if (!IsGuiThread()) m_runFinished.wait(guard, [&] { return m_running != synchronizer; });
}

void CSynchronizerRegistry::Drain(WPARAM, LPARAM, bool busy) {
  LockAdapter lock{m_lock};
  std::unique_lock guard(lock);
  while (!m_list.empty()) {
    CThreadSynchronizer* synchronizer = m_list.front();
    m_list.pop_front();
    m_running = synchronizer;
    guard.unlock();
    const bool keep = synchronizer->RunPending(busy);
    guard.lock();
    m_running = nullptr;
    m_runFinished.notify_all();
    // Removed meanwhile (Remove waits for us): its entry must not come back.
    if (keep && !m_runningRemoved) m_kept.push_back(synchronizer);
    m_runningRemoved = false;
  }
  m_list.insert(m_list.end(), m_kept.begin(), m_kept.end());
  m_kept.clear();
  if (m_list.empty()) {
    if (m_timer) KillTimer(nullptr, m_timer);
    m_timer = 0;
  } else if (m_target && !m_timer) {
    m_timer = SetTimer(nullptr, 0, kRetryMilliseconds, SynchronizerTimerProc);
  }
}

void CSynchronizerRegistry::SetTarget(HWND window, UINT message) {
  LockAdapter lock{m_lock};
  std::lock_guard guard(lock);
  if (m_timer) KillTimer(nullptr, m_timer);
  m_timer = 0;
  m_target = window;
  m_message = message;
  if (!m_list.empty()) PostLocked();
}

void CSynchronizerRegistry::OnTimer() {
  LockAdapter lock{m_lock};
  std::lock_guard guard(lock);
  PostLocked();
}

bool CSynchronizerRegistry::HasPending() {
  LockAdapter lock{m_lock};
  std::lock_guard guard(lock);
  return !m_list.empty();
}

bool CSynchronizerRegistry::IsTimerRunning() {
  LockAdapter lock{m_lock};
  std::lock_guard guard(lock);
  return m_timer != 0;
}

CSynchronizerRegistry& GetSynchronizerRegistry() {
  // Never destroyed: workers may still queue while the process exits.
  static CSynchronizerRegistry* registry = new CSynchronizerRegistry;
  return *registry;
}

void DrainSynchronizers(WPARAM wParam, LPARAM lParam, bool busy) { GetSynchronizerRegistry().Drain(wParam, lParam, busy); }

void SetSynchronizerTarget(HWND window, UINT message) { GetSynchronizerRegistry().SetTarget(window, message); }

void SynchronizerTimerProc(HWND, UINT, UINT_PTR, DWORD) { GetSynchronizerRegistry().OnTimer(); }
