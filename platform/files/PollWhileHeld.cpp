/*
 * Loops on the calling thread and checks the limit only between attempts, so a slow attempt or the
 * last sleep can overrun it.
 */
#include "platform/files/PollWhileHeld.h"

#include <thread>

namespace platform {

bool PollWhileHeld(const std::function<bool()>& attempt, const std::function<bool()>& held,
                   std::chrono::milliseconds limit, std::chrono::microseconds step) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (attempt()) return true;
    if (!held() || std::chrono::steady_clock::now() - start >= limit) return false;
    std::this_thread::sleep_for(step);
  }
}

}  // namespace platform
