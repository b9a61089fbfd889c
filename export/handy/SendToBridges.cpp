/*
 * Hands files to a Bluetooth sender of the desktop. SendByBluetooth turns the paths into Linux
 * form, looks for a matching Send To entry and starts it, and falls back on the program
 * "bluetooth-sendto" when no entry matches. BluetoothSender makes the same choice in the same
 * order without starting anything, so the two must be changed together.
 */
#include "export/handy/SendToBridges.h"

#include "platform/base/NoCase.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/ProcessControl.h"

namespace send_to {

namespace {

// The names Bluetooth senders give their entries: the generic one, the
// entry for "other devices" and the file-transfer wizard, each in the
// languages the senders come in.
constexpr const char* kBluetoothNames[] = {
    "Bluetooth",
    "Other",
    "Andere",
    "Autre",
    "Otro",
    "Altro",
    "Bluetooth File Transfer Wizard",
    "Dateiübertragungs-Assistent für Bluetooth",
    "Wizard Bestandsoverdracht via Bluetooth",
    "Assistant Transfert de fichiers Bluetooth",
    "Asistente para la transferencia de archivos Bluetooth",
    "Transferimento guidato file Bluetooth",
};

// A file without a Linux path is left out and the rest still go, so the result may be shorter than
// `files`.
std::vector<std::string> LinuxPaths(const std::vector<std::string>& files) {
  std::vector<std::string> paths;
  for (const std::string& file : files) {
    std::string path;
    if (platform::ToLinuxPath(file, path) && !path.empty()) paths.push_back(path);
  }
  return paths;
}

}  // namespace

// The order of `entries` decides, not that of the names: "Andere" listed before "Bluetooth" wins.
// The result points into `entries`, which must live as long as it is used.
const platform::SendToEntry* FindBluetoothEntry(const std::vector<platform::SendToEntry>& entries) {
  for (const platform::SendToEntry& entry : entries)
    for (const char* name : kBluetoothNames)
      if (utf8::StartsWithNoCase(entry.name, name)) return &entry;
  return nullptr;
}

std::string BluetoothSender() {
  const std::vector<platform::SendToEntry> entries = platform::SendToEntries();
  if (const platform::SendToEntry* entry = FindBluetoothEntry(entries)) return entry->program;
  return platform::ProcessControl::FindOnPath("bluetooth-sendto");
}

bool SendByBluetooth(const std::vector<std::string>& files) {
  const std::vector<std::string> paths = LinuxPaths(files);
  if (paths.empty()) return false;
  const std::vector<platform::SendToEntry> entries = platform::SendToEntries();
  if (const platform::SendToEntry* entry = FindBluetoothEntry(entries))
    return platform::StartSendToEntry(entry->path, paths);
  platform::ProcessControl::Start start;
  start.program = platform::ProcessControl::FindOnPath("bluetooth-sendto");
  if (start.program.empty()) return false;
  // A file named like an option stays a file.
  start.arguments.push_back("--");
  start.arguments.insert(start.arguments.end(), paths.begin(), paths.end());
  DWORD error = 0;
  return platform::ProcessControl::StartDetached(start, error);
}

}  // namespace send_to
