#include "foundation/ini/CRVIniCache.h"

#include <mutex>
#include <vector>

#include "foundation/ini/CRVIniContent.h"
#include "platform/kernel/Time.h"

std::atomic<CRVIniCache*> CRVIniCache::s_instance{nullptr};
std::atomic<DWORD> CRVIniCache::s_created{0};

CRVIniCache::CRVIniCache() { InitializeCriticalSection(&m_lock); }

CRVIniCache::~CRVIniCache() { DeleteCriticalSection(&m_lock); }

LONG CRVIniCache::AddRef() { return ++m_refs; }

LONG CRVIniCache::Release() {
  const LONG count = --m_refs;
  if (count == 0) delete this;
  return count;
}

CRVIniCache* CRVIniCache::Acquire() {
  for (;;) {
    CRVIniCache* cache = s_instance.load();
    if (cache) {
      cache->AddRef();
      // The global reference may have been dropped in between; then the
      // cache is on its way out and a new one is made.
      if (s_instance.load() == cache) return cache;
      cache->Release();
      continue;
    }
    auto* created = new CRVIniCache();
    created->m_refs = 1;  // the global pointer's reference
    CRVIniCache* expected = nullptr;
    if (s_instance.compare_exchange_strong(expected, created)) {
      s_created = GetTickCount();
      continue;
    }
    delete created;
    Sleep(0);
  }
}

CRVIniContent* CRVIniCache::OpenContent(const char* path, DWORD flags, const SECURITY_ATTRIBUTES* attributes) {
  if (!path || !*path) return nullptr;
  CRVIniCache* cache = Acquire();
  CRVIniContent* content = nullptr;
  cache->Open(path, flags, &content, attributes);
  cache->Release();
  return content;
}

bool CRVIniCache::Open(const char* path, DWORD flags, CRVIniContent** out, const SECURITY_ATTRIBUTES* attributes) {
  const bool keep = (flags & 3) != 0;
  const bool memoryOnly = (flags & 2) != 0;
  const bool onlyIfCached = (flags & 8) != 0;
  std::lock_guard guard(m_lock);
  const Key key{path, memoryOnly};
  auto it = m_map.find(key);
  if (it != m_map.end()) {
    it->second->AddRef();
    *out = it->second;
    return true;
  }
  if (onlyIfCached) return false;
  auto* content = new CRVIniContent(path, this, memoryOnly, attributes);
  content->AddRef();  // the caller's
  if (!content->IsLoaded()) {
    content->Release();
    return false;
  }
  content->AddRef();  // the map's
  m_map.emplace(key, content);
  if (keep) content->SetKeep(true);
  *out = content;
  return true;
}

void CRVIniCache::Purge() {
  LONG idle = 0;
  if (!m_purgeBusy.compare_exchange_strong(idle, 1)) return;
  {
    std::lock_guard guard(m_lock);
    if (!m_map.empty()) {
      const DWORD now = GetTickCount();
      // Nothing leaves during the cache's first 30 seconds, so that files
      // opened and closed at start-up are parsed once.
      if (m_purgeAll || static_cast<DWORD>(now - s_created.load()) > CRVIniContent::kIdleMilliseconds) {
        std::vector<CRVIniContent*> leaving;
        for (auto it = m_map.begin(); it != m_map.end();) {
          CRVIniContent* content = it->second;
          if (m_purgeAll) content->SetKeep(false);
          if (content->GetRefCount() == 1 && content->IsPurgeable(now)) {
            leaving.push_back(content);
            it = m_map.erase(it);
          } else {
            ++it;
          }
        }
        // Saved and destroyed once out of the map.
        for (auto* content : leaving) content->Release();
      }
    }
  }
  m_purgeBusy = 0;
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
  for (auto* content : contents) {
    content->SaveContent();
    if (purge) content->MarkForPurge();
  }
  {
    // Holding the purge-all state across the releases keeps their purge
    // passes from running before the forced one.
    std::lock_guard guard(m_lock);
    if (purge) m_purgeAll = true;
    for (auto* content : contents) content->Release();
  }
  if (purge) {
    std::lock_guard guard(m_lock);
    Purge();
    m_purgeAll = false;
  }
}

void CRVIniCache::FlushAll(bool purge) {
  CRVIniCache* cache = s_instance.load();
  if (!cache) return;
  cache->AddRef();
  cache->SaveAll(purge);
  bool empty;
  {
    std::lock_guard guard(cache->m_lock);
    empty = cache->m_map.empty();
  }
  if (empty && purge) {
    CRVIniCache* expected = cache;
    if (s_instance.compare_exchange_strong(expected, nullptr)) cache->Release();
  }
  cache->Release();
}

size_t CRVIniCache::CachedCount() {
  CRVIniCache* cache = s_instance.load();
  if (!cache) return 0;
  cache->AddRef();
  size_t count;
  {
    std::lock_guard guard(cache->m_lock);
    count = cache->m_map.size();
  }
  cache->Release();
  return count;
}
