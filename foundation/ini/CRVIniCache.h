#pragma once
// The process-wide cache of settings-file contents (CRVIniFile::CCache),
// keyed by the path exactly as given and by the memory-only flag. Contents
// without handles stay for 30 s of idleness (or until a forced purge when
// kept) and are saved when they leave.

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/kernel/Synch.h"

class CRVIniContent;

class CRVIniCache {
 public:
  using CIniContent = CRVIniContent;

  // A referenced content, or null: an empty or relative path, a file that
  // cannot be read, or OPEN_ONLY_IF_CACHED for a content not in the cache.
  static CRVIniContent* OpenContent(const char* path, DWORD flags, const SECURITY_ATTRIBUTES* attributes);
  // Saves every content; with `purge` drops them all (kept ones too) and
  // lets the cache go once it is empty.
  static void FlushAll(bool purge);
  // The cache, if one exists (for tests and statistics).
  static size_t CachedCount();

  LONG AddRef();
  LONG Release();
  // Both are called with a reference to the cache held, which keeps it
  // alive while the contents leaving it release theirs.
  void Purge();
  void SaveAll(bool purge);

 private:
  struct Key {
    std::string path;
    bool memoryOnly;
    bool operator<(const Key& other) const {
      if (memoryOnly != other.memoryOnly) return memoryOnly;
      return path < other.path;
    }
  };

  CRVIniCache();
  ~CRVIniCache();
  // The cache with a reference for the caller, made when there is none.
  static CRVIniCache* Acquire();
  // The cache with a reference for the caller, or null.
  static CRVIniCache* Existing();
  enum class OpenResult { kOpened, kFailed, kCacheRetired };
  OpenResult Open(const char* path, DWORD flags, CRVIniContent** out, const SECURITY_ATTRIBUTES* attributes);

  // Set while a purge pass walks the map: a release inside the pass asks
  // for another pass on the same thread, which must not run.
  bool m_purging = false;
  CRITICAL_SECTION m_lock{};
  std::map<Key, CRVIniContent*> m_map;
  bool m_purgeAll = false;
  std::atomic<LONG> m_refs{0};

  static std::atomic<CRVIniCache*> s_instance;
  static std::atomic<DWORD> s_created;
  static std::mutex s_instanceLock;
};
