#pragma once
// The desktop's "Send To" folders: desktop entries that a file manager
// offers for sending files on (Thunar's "sendto" folder under the user's
// and the system's data folders, the user's first), read through GIO. An
// entry is only listed when its program is installed.

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

struct SendToEntry {
  std::string path;     // the desktop file
  std::string name;     // its Name, as the file manager shows it
  std::string program;  // the program its Exec line starts, found on $PATH
};

// The entries, in folder order and by file name within a folder; at most
// `maxCount` (the folders are outside input).
std::vector<SendToEntry> SendToEntries(size_t maxCount = 256);
// Starts the entry's program with the files (Linux paths) placed as its
// Exec line takes them, without a shell; false when it does not start.
bool StartSendToEntry(const std::string& entryPath, const std::vector<std::string>& files);

}  // namespace platform
