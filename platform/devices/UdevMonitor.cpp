/*
 * Wraps a libudev netlink monitor: Open returns an object only once the filter is set and
 * receiving is on, so Fd can be polled at once.
 */
#include "platform/devices/UdevMonitor.h"

#include <libudev.h>

namespace platform {

std::unique_ptr<UdevMonitor> UdevMonitor::Open(const char* subsystem, const char* devtype) {
  udev* context = udev_new();
  if (!context) return nullptr;
  udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
  if (monitor && (udev_monitor_filter_add_match_subsystem_devtype(monitor, subsystem, devtype) < 0 ||
                  udev_monitor_enable_receiving(monitor) < 0)) {
    udev_monitor_unref(monitor);
    monitor = nullptr;
  }
  if (!monitor) {
    udev_unref(context);
    return nullptr;
  }
  return std::unique_ptr<UdevMonitor>(new UdevMonitor(monitor));
}

// The context lives as long as the monitor that names it.
UdevMonitor::~UdevMonitor() {
  // Fetched before the monitor is released, as the context is reachable only through it.
  udev* context = udev_monitor_get_udev(monitor_);
  udev_monitor_unref(monitor_);
  udev_unref(context);
}

int UdevMonitor::Fd() const { return udev_monitor_get_fd(monitor_); }

bool UdevMonitor::ReceiveAction(std::string& action) {
  udev_device* device = udev_monitor_receive_device(monitor_);
  if (!device) return false;
  const char* name = udev_device_get_action(device);
  // Copied before the unref, since the device owns the text; a missing action gives an empty
  // string and still true.
  action = name ? name : "";
  udev_device_unref(device);
  return true;
}

}  // namespace platform
