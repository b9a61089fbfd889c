/*
 * Picks the user's cache folder from the environment and makes folder trees with mode 0700. A
 * relative value counts as unset, so XDG_CACHE_HOME=cache falls through to HOME, and the Linux
 * path is turned into drive form last.
 */
#include "platform/files/CacheFolder.h"

#include <cstdlib>

#include "platform/files/FileSecurity.h"
#include "platform/files/PathConversion.h"

namespace platform {

std::string UserCacheFolder() {
  std::string folder;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
    folder = cache;
  else if (const char* home = std::getenv("HOME"); home && *home == '/')
    folder = std::string(home) + "/.cache";
  if (folder.empty()) return {};
  std::string drive = ToDrivePath(folder);
  if (drive.empty() || drive.back() != '\\') drive += '\\';
  return drive;
}

BOOL CreatePrivateFolderPath(LPCSTR windowsPath) {
  return windowsPath && CreateFolderTree(windowsPath, 0700) ? TRUE : FALSE;
}

}  // namespace platform
