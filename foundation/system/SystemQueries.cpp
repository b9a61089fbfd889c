#include "foundation/system/SystemQueries.h"

#include <mutex>

#include "platform/files/FileApi.h"
#include "platform/kernel/Modules.h"

namespace {

struct CachedVersion {
  OSVERSIONINFO info{};
  BOOL valid = FALSE;
};

const CachedVersion& Version() {
  static const CachedVersion cached = [] {
    CachedVersion version;
    version.info.dwOSVersionInfoSize = sizeof version.info;
    version.valid = GetVersionEx(&version.info);
    if (!version.valid) version.info = OSVERSIONINFO{};
    return version;
  }();
  return cached;
}

}  // namespace

BOOL GetOsVersionInfo() { return Version().valid; }

const OSVERSIONINFO& GetCachedOsVersionInfo() { return Version().info; }

BOOL IsVistaOrLater() { return Version().valid && Version().info.dwMajorVersion > 5; }

void GetProgramFilePath(CString& path) {
  char buffer[MAX_PATH] = "";
  const DWORD length = GetModuleFileName(nullptr, buffer, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    buffer[0] = '\0';
    GetTempPath(MAX_PATH, buffer);
  }
  path = buffer;
}
