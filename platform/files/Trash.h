#pragma once
// The desktop's trash (the freedesktop.org trash layout), which stands in for
// the recycle bin: a file or folder moved there keeps a record of where it
// came from, so that the file manager can put it back.

#include <string>

namespace platform {

// Moves the file or folder `linuxPath` into the trash of its volume: the
// user's trash ($XDG_DATA_HOME/Trash) when it lies on the same file system,
// else the volume's own .Trash-<uid> folder at the top of its mount. False
// with the last error set when there is no trash it can go to; the item is
// then left where it was, never deleted.
bool MoveToTrash(const std::string& linuxPath);

// Whether `linuxPath` lies inside a trash folder: the user's trash or a
// volume's .Trash-<uid> or .Trash folder.
bool IsInTrash(const std::string& linuxPath);

}  // namespace platform
