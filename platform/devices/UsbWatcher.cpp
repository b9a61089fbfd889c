#include "platform/devices/UsbWatcher.h"

#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace platform {

bool UsbWatcher::Start(std::function<void()> changed) {
  if (thread_.joinable() || !changed) return thread_.joinable();
  udev* context = udev_new();
  udev_monitor* monitor = context ? udev_monitor_new_from_netlink(context, "udev") : nullptr;
  if (monitor && (udev_monitor_filter_add_match_subsystem_devtype(monitor, "usb", "usb_device") < 0 ||
                  udev_monitor_enable_receiving(monitor) < 0)) {
    udev_monitor_unref(monitor);
    monitor = nullptr;
  }
  if (!monitor) {
    if (context) udev_unref(context);
    return false;
  }
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC);
  if (wakeFd_ < 0) {
    udev_monitor_unref(monitor);
    udev_unref(context);
    return false;
  }
  changed_ = std::move(changed);
  thread_ = std::thread([this, monitor] { Run(monitor); });
  return true;
}

void UsbWatcher::Stop() {
  if (!thread_.joinable()) return;
  const uint64_t one = 1;
  if (::write(wakeFd_, &one, sizeof one) < 0) {
  }
  thread_.join();
  ::close(wakeFd_);
  wakeFd_ = -1;
  changed_ = nullptr;
}

void UsbWatcher::Run(void* monitorHandle) {
  auto* monitor = static_cast<udev_monitor*>(monitorHandle);
  const int monitorFd = udev_monitor_get_fd(monitor);
  changed_();
  for (;;) {
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {monitorFd, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[0].revents) break;
    if (!(fds[1].revents & POLLIN)) continue;
    udev_device* device = udev_monitor_receive_device(monitor);
    if (!device) continue;
    const char* action = udev_device_get_action(device);
    const bool arrivalOrRemoval = action && (std::strcmp(action, "add") == 0 || std::strcmp(action, "remove") == 0);
    udev_device_unref(device);
    if (arrivalOrRemoval) changed_();
  }
  udev* context = udev_monitor_get_udev(monitor);
  udev_monitor_unref(monitor);
  udev_unref(context);
}

}  // namespace platform
