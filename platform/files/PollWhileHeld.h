#pragma once
// The one bounded wait for a file or a lock that another party holds for a
// moment (a save between its write and its rename, a writer inside its
// lock): the attempt is made at once and then again every `step`, until it
// succeeds, fails for a reason that waiting cannot mend, or `limit` has
// passed. A holder that keeps the file for longer is taken for hung, and
// the caller fails instead of hanging with it. The wait runs on the real
// clock, since the other party does.

#include <chrono>
#include <functional>

namespace platform {

// True once `attempt` succeeds. After a failed attempt, `held` tells
// whether the failure came from the other party's hold (checked before any
// other call can change errno or the thread's last error); when it did not,
// or the time is up, the result is false with the last attempt's error left
// in place.
bool PollWhileHeld(const std::function<bool()>& attempt, const std::function<bool()>& held,
                   std::chrono::milliseconds limit, std::chrono::microseconds step = std::chrono::microseconds(500));

}  // namespace platform
