/*
 * Checks that changes in the mount table and in the optical drives reach a window as
 * WM_DEVICECHANGE volume broadcasts. The fixture points DriveMap at a mounts file and a drive of
 * its own, creates a listening window and takes the watcher's baseline. A test then rewrites the
 * mounts or swaps the disc, prods the watcher and compares what the window procedure put into
 * g_heard. No messages are pumped in between, so the broadcasts must have arrived by the time the
 * watcher's call returns.
 */
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/devices/DeviceChange.h"
#include "platform/devices/DeviceWatcher.h"
#include "platform/files/DriveMap.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using platform::DeviceWatcher;
using platform::DriveMap;

namespace {

struct Heard {
  WPARAM event;
  DWORD mask;
  WORD flags;
};
// Global because the window procedure has no way to the fixture; SetUp and each step clear it, so
// a step sees its own broadcasts only.
std::vector<Heard> g_heard;

LRESULT ListeningProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DEVICECHANGE) {
    // The broadcast's fields are copied into g_heard, so nothing points into the sender's block
    // once the call is over. A null block or another device type is not recorded.
    const auto* volume = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(lParam);
    if (volume && volume->dbcv_devicetype == DBT_DEVTYP_VOLUME)
      g_heard.push_back({wParam, volume->dbcv_unitmask, volume->dbcv_flags});
    return TRUE;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class DeviceWatcherTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path().string();
    fs::create_directories(dir_.path() / "media/ann/STICK");
    dir_.write("dev/sr0", "");
    WriteMounts({"/dev/sda1 / ext4 rw 0 0"});
    platform::MountSource source(dir_.file("mounts"), root_);
    source.opticalDrives = std::vector<platform::OpticalDevice>{{root_ + "/dev/sr0", false, ""}};
    DriveMap::Instance().SetSource(source);
    WNDCLASS c{};
    c.lpfnWndProc = &ListeningProc;
    c.lpszClassName = "LumiraDeviceListener";
    RegisterClass(&c);
    // A window without a parent, since broadcasts go to top-level windows; it is never shown.
    window_ = CreateWindowEx(0, "LumiraDeviceListener", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    g_heard.clear();
    // Taken last, with the source in place: the first step expects the stick alone, so the drives
    // present now must not be announced as arrivals.
    watcher_.TakeBaseline();
  }
  void TearDown() override {
    DestroyWindow(window_);
    DriveMap::Instance().SetSource({});
  }
  // Writes the table beside the old one and renames it over, so a reader finds either the old or
  // the new table whole. The inner block closes the stream first; otherwise buffered lines could
  // still be missing at the rename.
  void WriteMounts(const std::vector<std::string>& lines) {
    {
      std::ofstream out(dir_.file("mounts.new"));
      for (const auto& l : lines) out << l << "\n";
    }
    fs::rename(dir_.file("mounts.new"), dir_.file("mounts"));
  }

  lumira::test::TempDir dir_;
  std::string root_;
  HWND window_ = nullptr;
  DeviceWatcher watcher_;
};

TEST_F(DeviceWatcherTest, MountsAndDiscsBecomeVolumeBroadcasts) {
  // D: is the empty optical drive, so the stick gets E:.
  const DWORD d = 1u << 3, e = 1u << 4;
  // The steps run in order on one watcher, and each expectation is the difference from the step
  // before: "nothing changed" is silent only because the stick was already mounted.
  struct Step {
    const char* what;
    bool stick;
    bool disc;
    bool deviceEvent;
    std::vector<Heard> expected;
  } steps[] = {
      {"stick mounted", true, false, false, {{DBT_DEVICEARRIVAL, e, 0}}},
      {"nothing changed", true, false, false, {}},
      {"audio disc inserted", true, true, true, {{DBT_DEVICEARRIVAL, d, DBTF_MEDIA}}},
      {"disc ejected", true, false, true, {{DBT_DEVICEREMOVECOMPLETE, d, DBTF_MEDIA}}},
      {"stick unmounted", false, false, false, {{DBT_DEVICEREMOVECOMPLETE, e, 0}}},
  };
  for (const Step& s : steps) {
    g_heard.clear();
    std::vector<std::string> mounts = {"/dev/sda1 / ext4 rw 0 0"};
    if (s.stick) mounts.push_back("/dev/sdb1 " + root_ + "/media/ann/STICK vfat rw 0 0");
    WriteMounts(mounts);
    // A disc coming or going leaves the mount table as it was, so it is told to DriveMap directly
    // and followed by a device event; mounts are found by Check.
    if (s.deviceEvent) {
      DriveMap::Instance().SetOpticalDrives({{root_ + "/dev/sr0", s.disc, ""}});
      watcher_.OnDeviceEvent();
    } else {
      watcher_.Check();
    }
    // An ASSERT, because the loop below indexes g_heard by the expected count.
    ASSERT_EQ(g_heard.size(), s.expected.size()) << s.what;
    for (size_t i = 0; i < s.expected.size(); ++i) {
      EXPECT_EQ(g_heard[i].event, s.expected[i].event) << s.what;
      // A drive's bit is its letter counted from A: D: is 1 << 3 = 8, E: is 1 << 4 = 16.
      EXPECT_EQ(g_heard[i].mask, s.expected[i].mask) << s.what;
      EXPECT_EQ(g_heard[i].flags, s.expected[i].flags) << s.what;
    }
  }
}

TEST_F(DeviceWatcherTest, StartsAndStopsOnTheRealSources) {
  DeviceWatcher watcher;
  EXPECT_TRUE(watcher.Start());
  watcher.Stop();
  // Stopping a watcher that has already stopped must do no harm.
  watcher.Stop();
}

}  // namespace
