#pragma once
// The file functions fall back to another case when a name does not exist
// as spelled; this asks without that fallback, so that a caller can tell
// "a.mp3" from its twin "A.MP3", two files on a Linux volume.

#include <string_view>

namespace platform {

// Whether `windowsPath` names an existing entry spelled exactly as on disk,
// every folder on the way included.
bool ExistsAsSpelled(std::string_view windowsPath);

}  // namespace platform
