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

int CBkgActivityController::GetLevel() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nLevel;
}

void CBkgActivityController::SetLevel(int level) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (level == m_nLevel) return;
  m_nLevel = level;
  if (__atomic_load_n(&m_nSuspendCount, __ATOMIC_SEQ_CST) == 0) NotifyListeners(level, kLevelBudgetMs, false);
}

bool CBkgActivityController::Suspend(bool feedback) {
  InterlockedIncrement(&m_nSuspendCount);
  std::lock_guard<std::mutex> lock(m_lock);
  return NotifyListeners(0, kSuspendBudgetMs, feedback);
}

void CBkgActivityController::Resume() {
  if (InterlockedDecrement(&m_nSuspendCount) != 0) return;
  std::lock_guard<std::mutex> lock(m_lock);
  NotifyListeners(m_nLevel, kNoBudget, true);
}

bool CBkgActivityController::NotifyListeners(int level, DWORD budgetMs, bool) {
  if (level == m_nNotifiedLevel && m_bComplied) return true;
  m_bComplied = false;
  m_nNotifiedLevel = level;
  // The list stays locked while its listeners are asked, so one that leaves
  // (removing itself on its way out) waits until it is no longer called.
  std::lock_guard listLock(Lock());
  std::list<IBkgActivityControlListener*> remaining = Listeners();
  const ULONGLONG start = GetTickCount64();
  auto cursor = remaining.begin();
  while (!remaining.empty()) {
    if (budgetMs != kNoBudget && GetTickCount64() - start >= budgetMs) break;
    if (cursor == remaining.end()) cursor = remaining.begin();
    if ((*cursor)->OnActivityLevel(level, kListenerWaitMs)) {
      cursor = remaining.erase(cursor);
    } else {
      ++cursor;
    }
  }
  m_bComplied = remaining.empty();
  if (!m_bComplied) OnGiveUp();
  return m_bComplied;
}
