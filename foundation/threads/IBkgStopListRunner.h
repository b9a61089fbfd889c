#pragma once
// Runs one round of the background activity controller's notification as a
// time-sliced job: portions until done or the budget is spent, with a
// progress window after the feedback delay and a warning when the round
// ends undone after it. The application layer registers the runner that
// has the windows; without one the controller runs the round itself,
// silently.

#include <functional>

#include "platform/base/WinTypes.h"

class IBkgStopListRunner {
 public:
  virtual ~IBkgStopListRunner() = default;
  // `budget` and `feedbackDelay` in ms, (DWORD)-1 for none. True when done.
  virtual bool Run(const std::function<void()>& portion, const std::function<bool()>& isDone, DWORD budget,
                   DWORD feedbackDelay) = 0;
};

// Null unregisters.
void RegisterBkgStopListRunner(IBkgStopListRunner* runner);
IBkgStopListRunner* GetBkgStopListRunner();
