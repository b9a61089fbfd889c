#include "foundation/threads/CBkgActivityController.h"

#include <list>

#include "platform/kernel/Synch.h"
#include "platform/kernel/Time.h"

namespace {
constexpr DWORD kLevelBudgetMs = 1500;
constexpr DWORD kSuspendBudgetMs = 60000;
constexpr DWORD kListenerWaitMs = 5;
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

bool CBkgActivityController::NotifyListeners(int level, DWORD budgetMs, bool) {
  if (level == m_nNotifiedLevel && m_bComplied) return true;
  m_bComplied = false;
  m_nNotifiedLevel = level;
  const unsigned round = ++m_nRound;
  // The list stays locked while its listeners are asked, so one that leaves
  // (removing itself on its way out) waits until it is no longer called.
  std::lock_guard listLock(Lock());
  std::list<IBkgActivityControlListener*> remaining = Listeners();
  const ULONGLONG start = GetTickCount64();
  auto cursor = remaining.begin();
  while (!remaining.empty()) {
    if (budgetMs != kNoBudget && GetTickCount64() - start >= budgetMs) break;
    if (cursor == remaining.end()) cursor = remaining.begin();
    const bool complied = (*cursor)->OnActivityLevel(level, kListenerWaitMs);
    // A newer round started by this listener has told every listener what
    // holds now; going on would tell the rest an outdated level.
    if (m_nRound != round) return m_bComplied;
    if (complied) {
      cursor = remaining.erase(cursor);
    } else {
      ++cursor;
    }
  }
  m_bComplied = remaining.empty();
  if (!m_bComplied) OnGiveUp();
  return m_bComplied;
}
