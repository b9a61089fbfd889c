#include "foundation/threads/CBkgActivityController.h"

#include "foundation/threads/CStopList.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Time.h"

namespace {
constexpr DWORD kLevelBudgetMs = 1500;
constexpr DWORD kSuspendBudgetMs = 60000;
constexpr ULONGLONG kFeedbackDelayMs = 1000;
}  // namespace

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
  CStopList stops(Listeners(), level);
  const ULONGLONG start = GetTickCount64();
  while (!stops.IsDone()) {
    if (budgetMs != kNoBudget && GetTickCount64() - start >= budgetMs) break;
    stops.DoPortion();
    // A newer round started by this listener has told every listener what
    // holds now; going on would tell the rest an outdated level.
    if (m_nRound != round) return m_bComplied;
  }
  m_bComplied = stops.IsDone();
  // Only a job whose feedback window showed gives up in the user's sight.
  if (!m_bComplied && feedback && GetTickCount64() - start >= kFeedbackDelayMs) stops.OnGiveUp();
  return m_bComplied;
}
