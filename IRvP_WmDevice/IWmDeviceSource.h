#pragma once
// Where the plug-in learns which players are connected: libmtp in the
// library, a list of the tests' own in the tests (no device is attached
// there).

#include <string>
#include <vector>

struct WmDeviceId {
  std::string name;    // the device's own name
  std::string serial;  // empty when it reports none
};

class IWmDeviceSource {
 public:
  virtual ~IWmDeviceSource() = default;
  virtual std::vector<WmDeviceId> ListDevices() = 0;
};
