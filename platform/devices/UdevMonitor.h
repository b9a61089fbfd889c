#pragma once
// One udev event monitor of one subsystem (and device type), the udev
// context it needs with it. Its descriptor is polled; a readable one has an
// event whose action ReceiveAction reads.

#include <memory>
#include <string>

struct udev_monitor;

namespace platform {

class UdevMonitor {
 public:
  // Null when udev cannot be reached or refuses the filter. `devtype` may
  // be null: every device of the subsystem.
  static std::unique_ptr<UdevMonitor> Open(const char* subsystem, const char* devtype);
  ~UdevMonitor();
  UdevMonitor(const UdevMonitor&) = delete;
  UdevMonitor& operator=(const UdevMonitor&) = delete;

  int Fd() const;
  // The next event's action ("add", "remove", "change" ...); false when no
  // event could be read.
  bool ReceiveAction(std::string& action);

 private:
  explicit UdevMonitor(udev_monitor* monitor) : monitor_(monitor) {}
  udev_monitor* monitor_;
};

}  // namespace platform
