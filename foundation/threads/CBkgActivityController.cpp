#include "foundation/threads/CBkgActivityController.h"

#include <atomic>
#include <iterator>
#include <list>

#include "foundation/threads/IBkgStopListRunner.h"

#include "platform/kernel/Synch.h"
#include "platform/kernel/Time.h"

namespace {
constexpr DWORD kLevelBudgetMs = 1500;
constexpr DWORD kSuspendBudgetMs = 60000;
constexpr DWORD kListenerWaitMs = 5;
constexpr DWORD kFeedbackDelayMs = 1000;

std::atomic<IBkgStopListRunner*> g_runner{nullptr};
}  // namespace

void RegisterBkgStopListRunner(IBkgStopListRunner* runner) { g_runner.store(runner); }

IBkgStopListRunner* GetBkgStopListRunner() { return g_runner.load(); }

CBkgActivityController::CBkgActivityController() = default;

int CBkgActivityController::GetLevel() const { return m_nLevel.load(); }

void CBkgActivityController::SetLevel(int level) {
  std::lock_guard lock(m_lock);
  if (m_nLevel.exchange(level) == level) return;
  if (__atomic_load_n(&m_nSuspendCount, __ATOMIC_SEQ_CST) == 0) NotifyListeners(level, kLevelBudgetMs, false);
}

bool CBkgActivityController::Suspend(bool feedback) {
  InterlockedIncrement(&m_nSuspendCount);
  std::lock_guard lock(m_lock);
  return NotifyListeners(0, kSuspendBudgetMs, feedback);
}

void CBkgActivityController::Resume() {
  if (InterlockedDecrement(&m_nSuspendCount) != 0) return;
  std::lock_guard lock(m_lock);
  NotifyListeners(m_nLevel, kNoBudget, true);
}

bool CBkgActivityController::NotifyListeners(int level, DWORD budgetMs, bool feedback) {
  if (level == m_nNotifiedLevel && m_bComplied) return true;
  m_bComplied = false;
  m_nNotifiedLevel = level;
  const unsigned round = ++m_nRound;
  // The list stays locked while its listeners are asked, so one that leaves
  // (removing itself on its way out) waits until it is no longer called.
  std::lock_guard listLock(Lock());
  std::list<IBkgActivityControlListener*> remaining = Listeners();
  auto cursor = remaining.begin();
  bool overtaken = false;
  const auto portion = [&] {
    if (remaining.empty() || overtaken) return;
    if (cursor == remaining.end()) cursor = remaining.begin();
    const bool complied = (*cursor)->OnActivityLevel(level, kListenerWaitMs);
    // A newer round started by this listener has told every listener what
    // holds now; going on would tell the rest an outdated level.
    if (m_nRound != round) {
      overtaken = true;
      return;
    }
    cursor = complied ? remaining.erase(cursor) : std::next(cursor);
  };
  const auto done = [&] { return remaining.empty() || overtaken; };
  if (IBkgStopListRunner* runner = GetBkgStopListRunner()) {
    runner->Run(portion, done, budgetMs, feedback ? kFeedbackDelayMs : kNoBudget);
  } else {
    const ULONGLONG start = GetTickCount64();
    while (!done()) {
      if (budgetMs != kNoBudget && GetTickCount64() - start >= budgetMs) break;
      portion();
    }
  }
  if (overtaken) return m_bComplied;
  m_bComplied = remaining.empty();
  if (!m_bComplied) OnGiveUp();
  return m_bComplied;
}
