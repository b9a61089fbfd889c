#pragma once
// The one place that tells all background workers how much activity is
// wanted: a level, and a counted suspension that foreground operations take
// while they need the machine for themselves.
//
// Listeners that do not comply at once are asked again in turn until the
// time budget is spent. The progress window shown during long suspensions
// and the warning after a give-up come with the window system; until then a
// notification runs silently and OnGiveUp does nothing.

#include <list>
#include <mutex>

#include "foundation/threads/IBkgActivityControlListener.h"

class CBkgActivityController {
 public:
  static constexpr DWORD kNoBudget = static_cast<DWORD>(-1);

  static CBkgActivityController& GetInstance();

  int GetLevel() const;
  void SetLevel(int level);
  // Every call needs one Resume, also when it returned false.
  bool Suspend(bool feedback);
  void Resume();
  bool NotifyListeners(int level, DWORD budgetMs, bool feedback);

  // Null and duplicates are ignored; removing drops every equal entry.
  void AddListener(IBkgActivityControlListener* listener);
  void RemoveListener(IBkgActivityControlListener* listener);

  CBkgActivityController();
  virtual ~CBkgActivityController() = default;

 protected:
  virtual void OnGiveUp() {}

 private:
  int m_nLevel = 2;
  int m_nNotifiedLevel = 2;
  LONG m_nSuspendCount = 0;
  mutable std::mutex m_lock;
  bool m_bComplied = false;
  std::mutex m_listLock;
  std::list<IBkgActivityControlListener*> m_listeners;
};
