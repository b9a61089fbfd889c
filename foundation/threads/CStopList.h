#pragma once
// The listeners of one notification of the background activity controller
// that have not complied yet. Each portion asks the next of them in turn;
// one that complies leaves the list. The controller runs portions until the
// list is empty or its time budget is spent.
//
// It is a time-sliced job: the progress window that shows once the
// feedback delay has passed, and the warning after a give-up that follows
// it, come with the time-sliced jobs of the window system; until then
// OnGiveUp shows nothing.

#include <list>

#include "foundation/threads/IBkgActivityControlListener.h"

class CStopList {
 public:
  CStopList(const std::list<IBkgActivityControlListener*>& listeners, int level);
  virtual ~CStopList() = default;
  CStopList(const CStopList&) = delete;
  CStopList& operator=(const CStopList&) = delete;

  // Asks the listener at the cursor once, with a short wait; past the last
  // one it starts again at the first.
  virtual void DoPortion();
  // No listener left.
  virtual bool IsDone() const;
  // Called when the job ended undone after its feedback delay.
  virtual void OnGiveUp();

  int GetLevel() const { return m_level; }

 private:
  std::list<IBkgActivityControlListener*> m_listeners;
  std::list<IBkgActivityControlListener*>::iterator m_cursor;
  int m_level;
};
