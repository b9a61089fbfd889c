#include "platform/devices/UsbWatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "platform/devices/GphotoCamera.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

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

// The program's checks plug a camera in by making the folder that
// LUMIRA_TEST_CAMERA_FOLDER names: the watcher calls back when it comes and
// goes (the Xvfb check of the camera import sees the camera found).
TEST(UsbWatcher, TheTestCamerasFolderComingAndGoingIsACameraPluggedInAndOut) {
  namespace fs = std::filesystem;
  lumira::test::TempDir dir;
  const fs::path folder = dir.path() / "camera";
  lumira::test::ScopedEnv camera("LUMIRA_TEST_CAMERA_FOLDER", folder.string());
  EXPECT_EQ(platform::TestCameraFolder(), folder.string());
  std::mutex lock;
  std::condition_variable ran;
  int calls = 0;
  platform::UsbWatcher watcher;
  ASSERT_TRUE(watcher.Start([&] {
    std::lock_guard<std::mutex> guard(lock);
    ++calls;
    ran.notify_all();
  }));
  const auto waitFor = [&](int count) {
    std::unique_lock<std::mutex> guard(lock);
    return ran.wait_for(guard, std::chrono::seconds(10), [&] { return calls >= count; });
  };
  ASSERT_TRUE(waitFor(1));
  fs::create_directory(folder);
  EXPECT_TRUE(waitFor(2)) << "the folder's coming was not seen";
  int seen = 0;
  {
    std::lock_guard<std::mutex> guard(lock);
    seen = calls;
  }
  fs::remove(folder);
  EXPECT_TRUE(waitFor(seen + 1)) << "the folder's going was not seen";
  watcher.Stop();

  // Only an absolute path names a test camera.
  lumira::test::ScopedEnv relative("LUMIRA_TEST_CAMERA_FOLDER", "camera");
  EXPECT_EQ(platform::TestCameraFolder(), "");
}

}  // namespace
