#include "platform/devices/DeviceWatcher.h"

#include <fcntl.h>
#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <vector>

#include "platform/devices/DeviceChange.h"
#include "platform/files/DriveMap.h"
#include "platform/user/User.h"

namespace platform {

namespace {

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

}  // namespace

void BroadcastVolumeChange(WPARAM event, char letter, WORD flags) {
  DEV_BROADCAST_VOLUME volume{};
  volume.dbcv_size = sizeof volume;
  volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
  volume.dbcv_unitmask = 1u << (letter - 'A');
  volume.dbcv_flags = flags;
  std::vector<HWND> windows;
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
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
  DriveMap::Instance().Invalidate();
  return Check();
}

bool DeviceWatcher::Start() {
  if (thread_.joinable()) return true;
  const int mountsFd = ::open("/proc/self/mounts", O_RDONLY | O_CLOEXEC);
  udev* context = udev_new();
  udev_monitor* monitor = context ? udev_monitor_new_from_netlink(context, "udev") : nullptr;
  if (monitor) {
    udev_monitor_filter_add_match_subsystem_devtype(monitor, "block", nullptr);
    if (udev_monitor_enable_receiving(monitor) < 0) {
      udev_monitor_unref(monitor);
      monitor = nullptr;
    }
  }
  if (context && !monitor) udev_unref(context);
  if (mountsFd < 0 && !monitor) return false;
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC);
  TakeBaseline();
  thread_ = std::thread([this, mountsFd, monitor] { Run(mountsFd, monitor); });
  return true;
}

void DeviceWatcher::Stop() {
  if (!thread_.joinable()) return;
  const uint64_t one = 1;
  if (::write(wakeFd_, &one, sizeof one) < 0) {
  }
  thread_.join();
  ::close(wakeFd_);
  wakeFd_ = -1;
}

void DeviceWatcher::Run(int mountsFd, void* monitorHandle) {
  auto* monitor = static_cast<udev_monitor*>(monitorHandle);
  const int monitorFd = monitor ? udev_monitor_get_fd(monitor) : -1;
  for (;;) {
    pollfd fds[3] = {{wakeFd_, POLLIN, 0}, {mountsFd, POLLPRI, 0}, {monitorFd, POLLIN, 0}};
    if (::poll(fds, 3, -1) < 0) continue;
    if (fds[0].revents) break;
    bool event = false;
    if (monitor && (fds[2].revents & POLLIN)) {
      if (udev_device* dev = udev_monitor_receive_device(monitor)) {
        event = true;
        udev_device_unref(dev);
      }
    }
    if (event)
      OnDeviceEvent();
    else if (fds[1].revents)
      Check();
  }
  if (mountsFd >= 0) ::close(mountsFd);
  if (monitor) {
    udev* context = udev_monitor_get_udev(monitor);
    udev_monitor_unref(monitor);
    udev_unref(context);
  }
}

}  // namespace platform
