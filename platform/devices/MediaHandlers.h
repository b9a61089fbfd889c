#pragma once
// The applications the desktop offers for a kind of medium ("x-content/
// image-dcf" for a camera's picture folders): the one it starts by itself
// when such a medium arrives, and the others that declare the type. Read
// through GIO from the desktop entries and mimeapps.list of the folders
// the environment names.

#include <string>
#include <vector>

namespace platform {

struct MediaHandler {
  std::string name;         // the entry's Name, as the desktop shows it
  std::string description;  // its Comment, empty when none
  std::string icon;         // the icon's serialised form, empty when none
  std::string commandLine;  // its Exec line, empty when none
  std::string entryId;      // the desktop file's name, "lumira.desktop"
  bool isDefault = false;   // started when the medium arrives
};

// The handlers of `contentType`, the default one among them when the
// desktop has one; at most `maxCount` (the entries are outside input).
std::vector<MediaHandler> MediaHandlersOf(const std::string& contentType, size_t maxCount = 256);

}  // namespace platform
