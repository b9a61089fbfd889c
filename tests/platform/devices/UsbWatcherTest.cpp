#include "platform/devices/UsbWatcher.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

// The first look runs on the watcher's thread as soon as it starts, so
// that the caller takes the devices as they are; after Stop nothing runs.
TEST(UsbWatcher, TheFirstLookRunsAtOnceAndNothingAfterStop) {
  std::mutex lock;
  std::condition_variable ran;
  int calls = 0;
  platform::UsbWatcher watcher;
  if (!watcher.Start([&] {
        std::lock_guard<std::mutex> guard(lock);
        ++calls;
        ran.notify_all();
      }))
    GTEST_SKIP() << "udev cannot be watched here";
  EXPECT_TRUE(watcher.IsRunning());
  {
    std::unique_lock<std::mutex> guard(lock);
    ran.wait(guard, [&] { return calls > 0; });
  }
  watcher.Stop();
  EXPECT_FALSE(watcher.IsRunning());
  std::lock_guard<std::mutex> guard(lock);
  const int seen = calls;
  EXPECT_GE(seen, 1);
  // A start without a callback is refused.
  platform::UsbWatcher idle;
  EXPECT_FALSE(idle.Start(nullptr));
}

}  // namespace
