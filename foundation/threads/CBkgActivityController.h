#pragma once
// The one place that tells all background workers how much activity is
// wanted: a level, and a counted suspension that foreground operations take
// while they need the machine for themselves.
//
// Listeners that do not comply at once are asked again in turn until the
// time budget is spent. The progress window shown during long suspensions
// and the warning after a give-up come from the runner the application
// layer registers (IBkgStopListRunner); without one a notification runs
// silently.

#include <atomic>
#include <mutex>

#include "foundation/config/CSingleton.h"
#include "foundation/threads/IBkgActivityControlListener.h"
#include "foundation/listeners/CListenerAccu.h"

// One instance per process (made on first use, deleted when the application
// closes); it is the list of the workers that listen.
class CBkgActivityController : public CSingleton<CBkgActivityController>,
                               public CListenerAccu<IBkgActivityControlListener> {
 public:
  static constexpr DWORD kNoBudget = static_cast<DWORD>(-1);

  int GetLevel() const;
  void SetLevel(int level);
  // Every call needs one Resume, also when it returned false.
  bool Suspend(bool feedback);
  void Resume();
  // The suspensions taken and not yet resumed.
  LONG GetSuspendCount() const { return __atomic_load_n(&m_nSuspendCount, __ATOMIC_SEQ_CST); }
  bool NotifyListeners(int level, DWORD budgetMs, bool feedback);

  CBkgActivityController();
  ~CBkgActivityController() override = default;

 protected:
  virtual void OnGiveUp() {}

 private:
  // Read without the lock, so that a worker asked to comply may look at
  // the level from its own thread while the controller waits for it.
  std::atomic<int> m_nLevel{2};
  int m_nNotifiedLevel = 2;
  LONG m_nSuspendCount = 0;
  // Re-entrant: a listener may ask for or set the level, or suspend, while
  // it is being told.
  std::recursive_mutex m_lock;
  bool m_bComplied = false;
  // Counts the rounds of notification; a listener that changes the level or
  // suspends starts a newer round inside the running one.
  unsigned m_nRound = 0;
};
