#pragma once
// Calls back on a thread of its own whenever udev reports a USB device that
// came or went (cameras on USB have no block device, so the drive watcher
// never sees them), and once as soon as it runs, so that the caller can
// take the devices as they are. The callback never runs after Stop. The
// test camera's folder (TestCameraFolder) coming or going counts as such
// a report.

#include <functional>
#include <memory>
#include <thread>

#include "platform/devices/StopSignal.h"

namespace platform {

class UdevMonitor;

class UsbWatcher {
 public:
  UsbWatcher();
  ~UsbWatcher();
  UsbWatcher(const UsbWatcher&) = delete;
  UsbWatcher& operator=(const UsbWatcher&) = delete;

  // False when udev cannot be watched (the callback then never runs).
  bool Start(std::function<void()> changed);
  void Stop();
  bool IsRunning() const { return thread_.joinable(); }

 private:
  // `monitor` may be null when only the test camera's folder is watched
  // (`folder`, an inotify descriptor, or -1).
  void Run(UdevMonitor* monitor, int folder);

  std::function<void()> changed_;
  std::thread thread_;
  std::unique_ptr<StopSignal> stop_;
};

}  // namespace platform
