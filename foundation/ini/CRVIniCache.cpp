#include "foundation/ini/CRVIniCache.h"

#include <mutex>
#include <vector>

#include "foundation/ini/CRVIniContent.h"
#include "platform/kernel/Time.h"

std::atomic<CRVIniCache*> CRVIniCache::s_instance{nullptr};
std::atomic<DWORD> CRVIniCache::s_created{0};
std::mutex CRVIniCache::s_instanceLock;

CRVIniCache::CRVIniCache() { InitializeCriticalSection(&m_lock); }

CRVIniCache::~CRVIniCache() { DeleteCriticalSection(&m_lock); }

LONG CRVIniCache::AddRef() { return ++m_refs; }

LONG CRVIniCache::Release() {
  const LONG count = --m_refs;
  if (count == 0) delete this;
  return count;
}

CRVIniCache* CRVIniCache::Acquire() {
  // Taking the pointer and its reference under one lock: a cache retired in
  // between could otherwise be gone before the reference is taken.
  std::lock_guard guard(s_instanceLock);
  CRVIniCache* cache = s_instance.load();
  if (!cache) {
    cache = new CRVIniCache();
    cache->m_refs = 1;  // the global pointer's reference
    s_instance = cache;
    s_created = GetTickCount();
  }
  cache->AddRef();
  return cache;
}

CRVIniCache* CRVIniCache::Existing() {
  std::lock_guard guard(s_instanceLock);
  CRVIniCache* cache = s_instance.load();
  if (cache) cache->AddRef();
  return cache;
}

CRVIniContent* CRVIniCache::OpenContent(const char* path, DWORD flags, const SECURITY_ATTRIBUTES* attributes) {
  if (!path || !*path) return nullptr;
  for (;;) {
    CRVIniCache* cache = Acquire();
    CRVIniContent* content = nullptr;
    const OpenResult result = cache->Open(path, flags, &content, attributes);
    cache->Release();
    if (result != OpenResult::kCacheRetired) return content;
  }
}

CRVIniCache::OpenResult CRVIniCache::Open(const char* path, DWORD flags, CRVIniContent** out,
                                          const SECURITY_ATTRIBUTES* attributes) {
  const bool keep = (flags & 3) != 0;
  const bool memoryOnly = (flags & 2) != 0;
  const bool onlyIfCached = (flags & 8) != 0;
  std::lock_guard guard(m_lock);
  // A forced purge retires an empty cache under this lock; a content put
  // into it afterwards would be out of everyone else's reach.
  if (s_instance.load() != this) return OpenResult::kCacheRetired;
  const Key key{path, memoryOnly};
  auto it = m_map.find(key);
  if (it != m_map.end()) {
    it->second->AddRef();
    *out = it->second;
    return OpenResult::kOpened;
  }
  if (onlyIfCached) return OpenResult::kFailed;
  auto* content = new CRVIniContent(path, this, memoryOnly, attributes);
  content->AddRef();  // the caller's
  if (!content->IsLoaded()) {
    content->Release();
    return OpenResult::kFailed;
  }
  content->AddRef();  // the map's
  m_map.emplace(key, content);
  if (keep) content->SetKeep(true);
  *out = content;
  return OpenResult::kOpened;
}

void CRVIniCache::Purge() {
  std::lock_guard guard(m_lock);
  if (m_purging || m_map.empty()) return;
  m_purging = true;
  const DWORD now = GetTickCount();
  // Nothing leaves during the cache's first 30 seconds, so that files
  // opened and closed at start-up are parsed once.
  if (m_purgeAll || static_cast<DWORD>(now - s_created.load()) > CRVIniContent::kIdleMilliseconds) {
    std::vector<CRVIniContent*> leaving;
    for (auto it = m_map.begin(); it != m_map.end();) {
      CRVIniContent* content = it->second;
      if (m_purgeAll) content->SetKeep(false);
      // Handles only come from the map under this lock, so a content whose
      // one reference is the map's gets no new handle once it is out.
      // A content whose changes cannot be written now stays rather than
      // leave with them.
      if (content->GetRefCount() == 1 && content->IsPurgeable(now) && content->SaveBeforeLeaving()) {
        leaving.push_back(content);
        it = m_map.erase(it);
      } else {
        ++it;
      }
    }
    // Saved and destroyed before the lock is let go, so that an opening of
    // the same file waits for the save and reads what it wrote. Their locks
    // are free (no one else holds these contents), and the caller's
    // reference keeps this cache alive past the last content.
    for (auto* content : leaving) content->Release();
  }
  m_purging = false;
}

void CRVIniCache::SaveAll(bool purge) {
  // The contents are saved outside the cache lock: a thread that holds a
  // content's lock may be waiting for the cache lock.
  std::vector<CRVIniContent*> contents;
  {
    std::lock_guard guard(m_lock);
    for (auto& [key, content] : m_map) {
      content->AddRef();
      contents.push_back(content);
    }
  }
  for (auto* content : contents) content->SaveContent();
  {
    // Holding the purge-all state across the releases keeps their purge
    // passes from running before the forced one.
    std::lock_guard guard(m_lock);
    if (purge) m_purgeAll = true;
    for (auto* content : contents) {
      if (purge) content->MarkForPurge();
      content->Release();
    }
  }
  if (purge) {
    std::lock_guard guard(m_lock);
    Purge();
    m_purgeAll = false;
  }
}

void CRVIniCache::FlushAll(bool purge) {
  CRVIniCache* cache = Existing();
  if (!cache) return;
  cache->SaveAll(purge);
  bool retired = false;
  if (purge) {
    // Checked and retired under the lock that openings take, so no opening
    // can slip a content into a cache that is leaving.
    std::lock_guard guard(cache->m_lock);
    std::lock_guard instanceGuard(s_instanceLock);
    if (cache->m_map.empty() && s_instance.load() == cache) {
      s_instance = nullptr;
      retired = true;
    }
  }
  if (retired) cache->Release();  // the global pointer's reference
  cache->Release();
}

size_t CRVIniCache::CachedCount() {
  CRVIniCache* cache = Existing();
  if (!cache) return 0;
  size_t count;
  {
    std::lock_guard guard(cache->m_lock);
    count = cache->m_map.size();
  }
  cache->Release();
  return count;
}
