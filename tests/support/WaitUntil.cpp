#include "tests/support/WaitUntil.h"

#include <algorithm>
#include <thread>

namespace lumira::test {

namespace {

// The limit only bounds a hang: under ThreadSanitizer, whose runtime makes
// every synchronised step several times slower, it is five times as long.
#if defined(__SANITIZE_THREAD__)
constexpr int kLimitScale = 5;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr int kLimitScale = 5;
#else
constexpr int kLimitScale = 1;
#endif
#else
constexpr int kLimitScale = 1;
#endif

// A limit of some seconds bounds a hang, and on a machine loaded with other
// tests (CI runs twice as many as there are processors) a thread may wait
// that long for its turn: such limits stretch to two minutes, which costs a
// passing test nothing. Shorter limits show that something does not happen
// within them and stay as given.
constexpr std::chrono::milliseconds kHangLimitFrom = std::chrono::seconds(5);
constexpr std::chrono::milliseconds kHangLimit = std::chrono::minutes(2);

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  if (limit >= kHangLimitFrom) limit = std::max(limit, kHangLimit);
  const auto end = std::chrono::steady_clock::now() + limit * kLimitScale;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace lumira::test
