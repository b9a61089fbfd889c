#include "tests/support/WaitUntil.h"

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

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit * kLimitScale;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace lumira::test
