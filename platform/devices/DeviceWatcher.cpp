/*
 * Turns changes of drives and discs into WM_DEVICECHANGE messages to the top-level windows. A
 * thread sleeps on the stop signal, the mount table and the udev block monitor, and Check then
 * compares a new snapshot of the drive map with the last one and broadcasts the differences. The
 * mutex guards that last snapshot and its baseline flag. Start takes the baseline before the
 * thread runs, and Stop joins the thread.
 */
#include "platform/devices/DeviceWatcher.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/devices/DeviceChange.h"
#include "platform/devices/UdevMonitor.h"
#include "platform/files/DriveMap.h"
#include "platform/user/User.h"

namespace platform {

namespace {

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

}  // namespace

// The letter must be a capital: D sets bit 3, a mask of 8. The record lives on the stack, which
// works because SendMessage returns only after the window has handled it.
void BroadcastVolumeChange(WPARAM event, char letter, WORD flags) {
  DEV_BROADCAST_VOLUME volume{};
  volume.dbcv_size = sizeof volume;
  volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
  volume.dbcv_unitmask = 1u << (letter - 'A');
  volume.dbcv_flags = flags;
  std::vector<HWND> windows;
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
  // Handling the message in one window may destroy another in the list, so each is checked just
  // before its turn.
  for (HWND window : windows)
    if (IsWindow(window)) SendMessage(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&volume));
}

DeviceWatcher& DeviceWatcher::Instance() {
  static DeviceWatcher watcher;
  return watcher;
}

DeviceWatcher::~DeviceWatcher() { Stop(); }

std::map<char, DeviceWatcher::DriveState> DeviceWatcher::Snapshot() const {
  std::map<char, DriveState> drives;
  for (const DriveInfo& d : DriveMap::Instance().Drives()) drives[d.letter] = DriveState{d.medium, d.serial};
  return drives;
}

void DeviceWatcher::TakeBaseline() {
  auto now = Snapshot();
  std::lock_guard lock(mutex_);
  last_ = std::move(now);
  haveBaseline_ = true;
}

// Only drives holding a medium count. A changed serial gives a removal and then an arrival, both
// with DBTF_MEDIA, while a whole drive coming or going has flags 0. Without a baseline the
// snapshot is stored and nothing is sent.
int DeviceWatcher::Check() {
  struct Change {
    WPARAM event;
    char letter;
    WORD flags;
  };
  std::vector<Change> changes;
  {
    auto now = Snapshot();
    std::lock_guard lock(mutex_);
    if (haveBaseline_) {
      for (const auto& [letter, state] : last_) {
        auto it = now.find(letter);
        if (it == now.end()) {
          if (state.medium) changes.push_back({DBT_DEVICEREMOVECOMPLETE, letter, 0});
        } else if (state.medium && (!it->second.medium || it->second.serial != state.serial)) {
          changes.push_back({DBT_DEVICEREMOVECOMPLETE, letter, DBTF_MEDIA});
        }
      }
      for (const auto& [letter, state] : now) {
        auto it = last_.find(letter);
        if (!state.medium) continue;
        if (it == last_.end())
          changes.push_back({DBT_DEVICEARRIVAL, letter, 0});
        else if (!it->second.medium || it->second.serial != state.serial)
          changes.push_back({DBT_DEVICEARRIVAL, letter, DBTF_MEDIA});
      }
    }
    last_ = std::move(now);
    haveBaseline_ = true;
  }
  // Sent without the lock: a window's handler may look at the drives.
  for (const Change& c : changes) BroadcastVolumeChange(c.event, c.letter, c.flags);
  return static_cast<int>(changes.size());
}

int DeviceWatcher::OnDeviceEvent() {
  // Must come before Check, whose snapshot is taken from this map.
  DriveMap::Instance().Invalidate();
  return Check();
}

bool DeviceWatcher::Start() {
  if (thread_.joinable()) return true;
  auto stop = std::make_unique<StopSignal>();
  if (!stop->IsValid()) return false;
  const int mountsFd = ::open("/proc/self/mounts", O_RDONLY | O_CLOEXEC);
  std::unique_ptr<UdevMonitor> monitor = UdevMonitor::Open("block", nullptr);
  // Either source is enough to run on; only the lack of both fails.
  if (mountsFd < 0 && !monitor) return false;
  stop_ = std::move(stop);
  // Drives already present are recorded here, so the thread does not announce them as arrivals.
  TakeBaseline();
  thread_ = std::thread([this, mountsFd, monitor = std::move(monitor)] {
    Run(mountsFd, monitor.get());
    if (mountsFd >= 0) ::close(mountsFd);
  });
  return true;
}

void DeviceWatcher::Stop() {
  if (!thread_.joinable()) return;
  // The signal is released only after the join, because Run polls its descriptor until it leaves
  // the loop.
  stop_->Raise();
  thread_.join();
  stop_.reset();
}

void DeviceWatcher::Run(int mountsFd, UdevMonitor* monitor) {
  const int monitorFd = monitor ? monitor->Fd() : -1;
  std::string action;
  for (;;) {
    // poll skips negative descriptors and leaves their revents at 0, so a source that could not be
    // opened needs no special case. The kernel reports a changed mount table as POLLPRI.
    pollfd fds[3] = {{stop_->Fd(), POLLIN, 0}, {mountsFd, POLLPRI, 0}, {monitorFd, POLLIN, 0}};
    if (::poll(fds, 3, -1) < 0) continue;
    if (fds[0].revents) break;
    // If both sources fire together, the device event alone is enough, since it ends in the same
    // full comparison.
    if (monitor && (fds[2].revents & POLLIN) && monitor->ReceiveAction(action))
      OnDeviceEvent();
    else if (fds[1].revents)
      Check();
  }
}

}  // namespace platform
