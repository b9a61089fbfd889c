#include "export/handy/SendToBridges.h"

#include "platform/files/PathConversion.h"
#include "platform/kernel/ProcessControl.h"

namespace send_to {

std::string BluetoothSender() { return platform::ProcessControl::FindOnPath("bluetooth-sendto"); }

bool SendByBluetooth(const std::vector<std::string>& files) {
  platform::ProcessControl::Start start;
  start.program = BluetoothSender();
  if (start.program.empty()) return false;
  // A file named like an option stays a file.
  start.arguments.push_back("--");
  for (const std::string& file : files) {
    std::string path;
    if (platform::ToLinuxPath(file, path) && !path.empty()) start.arguments.push_back(path);
  }
  if (start.arguments.size() < 2) return false;
  DWORD error = 0;
  return platform::ProcessControl::StartDetached(start, error);
}

}  // namespace send_to
