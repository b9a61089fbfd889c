#include "foundation/ini/CRVIniContent.h"

#include <cstdio>
#include <mutex>

#include "foundation/ini/CRVIniCache.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/ini/CheckFileAccess.h"
#include "platform/base/WinError.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Time.h"

namespace {

uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The lock that every process of the user takes around reading, merging and
// replacing one settings file: a named mutex keyed by the file's Linux path,
// so that all drive forms of one file share it. A process killed while it
// holds the lock leaves it abandoned, which the next owner simply takes.
class CrossProcessFileLock {
 public:
  explicit CrossProcessFileLock(const std::string& path) {
    std::string linuxPath;
    if (!platform::ResolveLinuxPath(path, linuxPath)) linuxPath = path;
    char name[64];
    std::snprintf(name, sizeof name, "LumiraSettingsFile.%016llx",
                  static_cast<unsigned long long>(Fnv1a(linuxPath)));
    m_mutex = CreateMutex(nullptr, FALSE, name);
    if (!m_mutex) return;
    const DWORD result = WaitForSingleObject(m_mutex, 2000);
    m_held = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
  }
  ~CrossProcessFileLock() {
    if (m_held) ReleaseMutex(m_mutex);
    if (m_mutex) CloseHandle(m_mutex);
  }
  CrossProcessFileLock(const CrossProcessFileLock&) = delete;
  CrossProcessFileLock& operator=(const CrossProcessFileLock&) = delete;
  bool IsHeld() const { return m_held; }

 private:
  HANDLE m_mutex = nullptr;
  bool m_held = false;
};

}  // namespace

CRVIniContent::CRVIniContent(const char* path, CRVIniCache* cache, bool memoryOnly,
                             const SECURITY_ATTRIBUTES* attributes)
    : m_cache(cache) {
  InitializeCriticalSection(&m_lock);
  m_cache->AddRef();
  m_attributes.CSecurityAttributesFromAttributes(attributes);
  // Settings files never pull in other files.
  SetExpandIncludes(false);
  m_lastUse = GetTickCount();
  if (!path || !CRVIniFileIO::IsAbsolute(path)) return;
  if (memoryOnly || !CRVIniFileIO::FileExists(path)) {
    if (memoryOnly) {
      m_flags |= kMemoryOnly;
    } else if (CheckFileAccess(CRVIniFileIO::FolderOf(path).c_str(), FILE_ACCESS_READ | FILE_ACCESS_WRITE) !=
               FILE_ACCESS_ALLOWED) {
      m_flags |= kReadOnly;
    }
    Load(nullptr);
    SetFilePath(path);
  } else {
    if (CRVIniFileIO::HasReadOnlyAttribute(path) ||
        CheckFileAccess(path, FILE_ACCESS_READ | FILE_ACCESS_WRITE) != FILE_ACCESS_ALLOWED)
      m_flags |= kReadOnly;
    Load(path);
  }
  m_lastUse = GetTickCount();
}

CRVIniContent::~CRVIniContent() {
  SaveContent();
  m_cache->Release();
  DeleteCriticalSection(&m_lock);
}

LONG CRVIniContent::AddRef() { return ++m_refs; }

LONG CRVIniContent::Release() {
  const LONG count = --m_refs;
  if (count == 0) {
    delete this;
  } else if (count == 1) {
    m_cache->Purge();
  }
  return count;
}

void CRVIniContent::Touch() { m_lastUse = GetTickCount(); }

void CRVIniContent::SetKeep(bool keep) {
  if (keep == IsKept()) return;
  if (keep) {
    AddRef();
    m_flags |= kKept;
  } else {
    m_flags &= static_cast<WORD>(~kKept);
    Release();
  }
}

bool CRVIniContent::IsPurgeable(DWORD now) const {
  return (m_flags & kMarkedForPurge) != 0 || static_cast<DWORD>(now - m_lastUse.load()) > kIdleMilliseconds;
}

int CRVIniContent::WriteString(const char* section, const char* key, const char* value) {
  const int changed = CRVIniFileReader::WriteString(section, key, value);
  if (changed && !IsMemoryOnly()) {
    Change change{section, std::nullopt, std::nullopt};
    if (key) change.key = key;
    if (value) change.value = value;
    m_changes.push_back(std::move(change));
  }
  return changed;
}

void CRVIniContent::ClearDirty() {
  SetModified(false);
  m_changes.clear();
}

bool CRVIniContent::DeleteContentAndFile() {
  if (IsReadOnly()) return false;
  std::lock_guard guard(m_lock);
  Clear();
  m_changes.clear();
  if (IsMemoryOnly() || StoredPath().empty()) return true;
  return CRVIniFileIO::RemoveFile(StoredPath().c_str());
}

bool CRVIniContent::MergeWithDisk() {
  std::string data;
  const DWORD error = CRVIniFileIO::ReadFile(StoredPath().c_str(), data);
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
  if (error != ERROR_SUCCESS) return false;
  // Start from the file as it is now and redo this process's changes on it,
  // so that keys another process wrote meanwhile stay.
  CRVIniFileReader merged;
  merged.LoadFromFileText(data);
  for (const auto& c : m_changes)
    merged.WriteString(c.section.c_str(), c.key ? c.key->c_str() : nullptr, c.value ? c.value->c_str() : nullptr);
  SwapContent(merged);
  return true;
}

bool CRVIniContent::SaveContent() {
  if (IsReadOnly() || IsMemoryOnly()) return false;
  std::lock_guard guard(m_lock);
  if (!IsLoaded() || !IsModified()) return true;
  if (StoredPath().empty()) {
    ClearDirty();
    return true;
  }
  CrossProcessFileLock fileLock(StoredPath());
  if (!fileLock.IsHeld() || !MergeWithDisk()) return false;
  if (!CRVIniFileReader::Save(m_attributes.GetSecurityAttributes())) return false;
  m_changes.clear();
  return true;
}
