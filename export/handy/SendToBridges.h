#pragma once
// Handing files to the desktop's own senders. Bluetooth goes through the
// desktop's "Send To" entry for Bluetooth when there is one (Blueman's and
// other desktops' senders put one there), else through "bluetooth-sendto"
// (GNOME's sender over BlueZ) on $PATH. Infrared has no sender here.

#include <string>
#include <vector>

#include "platform/devices/SendToFolder.h"

namespace send_to {

// The Send To entry for Bluetooth among `entries`: the first whose name
// begins (in any case) with "Bluetooth", with the name of the entry that
// sends to other devices, or with the name of the Bluetooth file-transfer
// wizard, in the languages their senders use; null when none does.
const platform::SendToEntry* FindBluetoothEntry(const std::vector<platform::SendToEntry>& entries);

// The sender's Linux path; empty when it is not installed.
std::string BluetoothSender();

// Starts the sender with every file (drive form) as its own argument,
// never through a shell; false when there is no sender, no file that can
// be named, or it does not start.
bool SendByBluetooth(const std::vector<std::string>& files);

}  // namespace send_to
