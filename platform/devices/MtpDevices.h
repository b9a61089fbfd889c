#pragma once
// The players and phones connected over MTP (the stand-in for Windows Media
// Device Manager's device list), read through libmtp.

#include <string>
#include <vector>

namespace platform {

struct MtpDeviceName {
  // The device's own name (its friendly name, else its model).
  std::string name;
  // Stable across connections: the serial number, empty when it has none.
  std::string serial;
};

// Every device that opens; none when no device is attached or libmtp fails.
std::vector<MtpDeviceName> ListMtpDevices();

}  // namespace platform
