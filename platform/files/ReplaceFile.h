#pragma once
// The one way this program replaces a file's contents: the new contents go
// to a fresh temporary file beside the target (a name no other writer can
// pick), are flushed to the disk and renamed over the target, so a reader
// sees the old file or the new one, never a part, and a failed write leaves
// the old file as it was.

#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace platform {

struct ReplaceOptions {
  // Permissions of the new file; -1 keeps the old file's, or gives a new
  // file the usual 0666 less the umask.
  int mode = -1;
  // Refuses to replace a symbolic link (secrets, settings of other users).
  bool refuseLinks = false;
};

// `linuxPath` names the target in Linux form. On failure returns false and,
// when `error` is given, a Win32 error code there.
bool ReplaceFileContents(const std::string& linuxPath, std::string_view contents, const ReplaceOptions& options = {},
                         DWORD* error = nullptr);

}  // namespace platform
