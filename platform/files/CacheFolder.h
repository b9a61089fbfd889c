#pragma once
// The user's cache folder and folders that only the user may enter, for
// caches that would otherwise tell other users of the machine what the user
// looked at.

#include <string>

#include "platform/base/WinTypes.h"

namespace platform {

// $XDG_CACHE_HOME, else $HOME/.cache, in drive form with a trailing
// backslash; empty when neither is set.
std::string UserCacheFolder();

// Makes every missing folder of `windowsPath` readable, writable and
// enterable by the user alone (mode 0700); folders that exist keep their
// mode. TRUE when the whole path exists afterwards.
BOOL CreatePrivateFolderPath(LPCSTR windowsPath);

}  // namespace platform
