#include "foundation/ini/CRVIniContent.h"

#include <mutex>

#include "foundation/ini/CRVIniCache.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/ini/CRVIniFileLock.h"
#include "foundation/ini/CheckFileAccess.h"
#include "platform/base/WinError.h"
#include "platform/kernel/Time.h"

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
  // Once the count is down, a purge on another thread may destroy this
  // content (and with it the last reference to the cache), so the cache is
  // taken and held before the count drops and nothing of this is read after.
  CRVIniCache* cache = m_cache;
  cache->AddRef();
  const LONG count = --m_refs;
  if (count == 0) {
    delete this;
  } else if (count == 1) {
    cache->Purge();
  }
  cache->Release();
  return count;
}

void CRVIniContent::Touch() { m_lastUse = GetTickCount(); }

void CRVIniContent::SetKeep(bool keep) {
  // A forced purge (under the cache lock) and a deleting handle (under this
  // content's lock) may drop the keep reference at the same moment: the flag
  // changes in one step, and only the thread that changed it moves the count.
  if (keep) {
    AddRef();
    if (m_flags.fetch_or(kKept) & kKept) Release();
  } else if (m_flags.fetch_and(static_cast<WORD>(~kKept)) & kKept) {
    Release();
  }
}

bool CRVIniContent::IsPurgeable(DWORD now) const {
  return (m_flags & kMarkedForPurge) != 0 || static_cast<DWORD>(now - m_lastUse.load()) > kIdleMilliseconds;
}

int CRVIniContent::WriteString(const char* section, const char* key, const char* value) {
  const int changed = CRVIniFileReader::WriteString(section, key, value);
  if (changed && !IsMemoryOnly()) m_changes.Record(section, key, value);
  return changed;
}

void CRVIniContent::ClearDirty() {
  SetModified(false);
  m_changes.Clear();
}

bool CRVIniContent::DeleteContentAndFile() {
  if (IsReadOnly()) return false;
  std::lock_guard guard(m_lock);
  Clear();
  m_changes.Clear();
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
  m_changes.ReplayOnto(merged);
  SwapContent(merged);
  return true;
}

bool CRVIniContent::SaveBeforeLeaving() {
  if (IsReadOnly() || IsMemoryOnly()) return true;
  std::lock_guard guard(m_lock);
  if (!IsModified() || SaveContent()) return true;
  m_flags &= static_cast<WORD>(~kMarkedForPurge);
  Touch();
  return false;
}

bool CRVIniContent::SaveContent() {
  if (IsReadOnly() || IsMemoryOnly()) return false;
  std::lock_guard guard(m_lock);
  if (!IsLoaded() || !IsModified()) return true;
  if (StoredPath().empty()) {
    ClearDirty();
    return true;
  }
  CRVIniFileLock fileLock(StoredPath());
  if (!fileLock.IsHeld() || !MergeWithDisk()) return false;
  if (!SaveHoldingFileLock(m_attributes.GetSecurityAttributes())) return false;
  m_changes.Clear();
  return true;
}
