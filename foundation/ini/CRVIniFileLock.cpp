#include "foundation/ini/CRVIniFileLock.h"

#include <cstdint>
#include <cstdio>

#include "foundation/ini/CRVIniFileIO.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Synch.h"

namespace {

uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

CRVIniFileLock::CRVIniFileLock(const std::string& path) {
  std::string linuxPath;
  // A path that names no file here has no lock to take; the callers then
  // refuse the save instead of guarding it with a lock on the wrong name.
  if (!platform::ResolveLinuxPath(path, linuxPath)) return;
  char name[64];
  std::snprintf(name, sizeof name, "LumiraSettingsFile.%016llx", static_cast<unsigned long long>(Fnv1a(linuxPath)));
  m_mutex = CreateMutex(nullptr, FALSE, name);
  if (!m_mutex) return;
  const DWORD result = WaitForSingleObject(m_mutex, CRVIniFileIO::kRetryMilliseconds);
  m_held = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

CRVIniFileLock::~CRVIniFileLock() {
  if (m_held) ReleaseMutex(m_mutex);
  if (m_mutex) CloseHandle(m_mutex);
}
