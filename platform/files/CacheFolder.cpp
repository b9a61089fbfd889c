#include "platform/files/CacheFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/FileSupport.h"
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
  std::string path;
  if (!windowsPath || !ResolveLinuxPath(windowsPath, path)) return FALSE;
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string level = path.substr(0, at);
    if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return FailFromErrno(level);
  }
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? TRUE : FailFromErrno(path);
}

}  // namespace platform
