#include "platform/media/WallClockPace.h"

#include <algorithm>

namespace platform::media {

void WallClockPace::Start(uint64_t nanoseconds) {
  started_ = true;
  start_ = nanoseconds;
  taken_ = 0;
}

int64_t WallClockPace::Take(uint64_t nanoseconds) {
  if (!started_ || nanoseconds <= start_) return 0;
  constexpr uint64_t kSecond = 1000000000;
  const uint64_t elapsed = nanoseconds - start_;
  // Whole seconds apart, so that days of play cannot overflow the product.
  const auto due = static_cast<int64_t>(elapsed / kSecond * static_cast<uint64_t>(rate_) +
                                        elapsed % kSecond * static_cast<uint64_t>(rate_) / kSecond);
  const int64_t frames = due - taken_;
  if (frames <= 0) return 0;
  // What a stall held back beyond the longest take is let go for good.
  taken_ = due;
  return std::min(frames, longest_);
}

}  // namespace platform::media
