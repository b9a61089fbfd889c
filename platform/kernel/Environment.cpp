/*
 * Reads and sets environment variables, refusing names that are empty or contain '=', and counts
 * the process's threads so that setting happens only with one.
 */
#include "platform/kernel/Environment.h"

#include <dirent.h>

#include <cstdlib>
#include <cstring>

#include "platform/base/WinError.h"

DWORD GetEnvironmentVariable(LPCSTR name, LPSTR buffer, DWORD size) {
  if (!name || !*name || std::strchr(name, '=')) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const char* value = std::getenv(name);
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  const size_t length = std::strlen(value);
  // For "abc", a size of 3 returns 4 and copies nothing; a size of 4 copies and returns 3.
  if (!buffer || size <= length) return static_cast<DWORD>(length + 1);
  std::memcpy(buffer, value, length + 1);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(length);
}

namespace platform {

bool SetEnvironmentBeforeThreads(const char* name, const char* value, bool replace) {
  if (!name || !*name || std::strchr(name, '=') || !value) return false;
  // A count of 0, when the threads cannot be listed, refuses as well.
  if (ProcessThreadCount() != 1) return false;
  return ::setenv(name, value, replace ? 1 : 0) == 0;
}

int ProcessThreadCount() {
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return 0;
  int count = 0;
  // Skips "." and ".."; the other entries are one per thread.
  while (const dirent* entry = readdir(tasks))
    if (entry->d_name[0] != '.') ++count;
  closedir(tasks);
  return count;
}

}  // namespace platform
