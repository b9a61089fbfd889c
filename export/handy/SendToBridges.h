#pragma once
// Handing files to the desktop's own senders: Bluetooth through
// "bluetooth-sendto" (GNOME's sender over BlueZ), found on $PATH.

#include <string>
#include <vector>

namespace send_to {

// The sender's Linux path; empty when it is not installed.
std::string BluetoothSender();

// Starts the sender with every file (drive form) as its own argument after
// "--", never through a shell; false when there is no sender, no file that
// can be named, or it does not start.
bool SendByBluetooth(const std::vector<std::string>& files);

}  // namespace send_to
