#include "skin/render/CRVIniReaderCache.h"

#include <algorithm>

#include "foundation/ini/CRVIniFileReader.h"
#include "platform/base/CRT.h"
#include "platform/kernel/Time.h"

namespace {

// The cache is a service of the GUI thread, made and destroyed by the
// toolkit's start-up object.
CRVIniReaderCache* g_cache = nullptr;

int64_t Now() {
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

constexpr uint64_t kBytesPerReservedEntry = 40;

}  // namespace

CRVIniReaderCache::CRVIniReaderCache() = default;
CRVIniReaderCache::~CRVIniReaderCache() = default;

CRVIniFileReader* CRVIniReaderCache::Get(const char* path, bool reload) {
  if (!path) return nullptr;
  auto found = std::find_if(m_entries.begin(), m_entries.end(),
                            [&](const Entry& e) { return _stricmp(e.path.c_str(), path) == 0; });
  // ASCII letters only, as the file names of skins are compared.
  if (found != m_entries.end()) {
    if (!reload) {
      found->lastUse = Now();
      return found->reader.get();
    }
    if (found->locked) {
      // Holders of a locked reader keep their pointer: the file is read into
      // a fresh reader and its content moved into the held one. A file that
      // cannot be read leaves the held content as it was.
      auto fresh = std::make_unique<CRVIniFileReader>();
      if (!fresh->Load(path)) return nullptr;
      found->reader->SwapContent(*fresh);
      found->lastUse = Now();
      return found->reader.get();
    }
    m_entries.erase(found);
  }
  auto reader = std::make_unique<CRVIniFileReader>();
  if (!reader->Load(path)) return nullptr;
  if (m_limit < GetSize()) Trim(static_cast<unsigned>(m_limit * 0.8));
  m_entries.push_back(Entry{path, std::move(reader), Now(), false});
  return m_entries.back().reader.get();
}

CRVIniFileReader* CRVIniReaderCache::Peek(const char* path) const {
  for (const Entry& e : m_entries)
    if (path && _stricmp(e.path.c_str(), path) == 0) return e.reader.get();
  return nullptr;
}

bool CRVIniReaderCache::Lock(CRVIniFileReader* reader, bool locked) {
  for (Entry& e : m_entries)
    if (e.reader.get() == reader && reader) {
      e.locked = locked;
      return true;
    }
  return false;
}

bool CRVIniReaderCache::SetLimit(unsigned limit) {
  if (limit < kMinimumLimit) return false;
  m_limit = limit;
  return true;
}

unsigned CRVIniReaderCache::GetSize() const {
  uint64_t size = kBytesPerReservedEntry * m_entries.capacity();
  for (const Entry& e : m_entries) size += static_cast<uint64_t>(std::max(0, e.reader->GetMemoryEstimate()));
  return static_cast<unsigned>(std::min<uint64_t>(size, 0xFFFFFFFEu));
}

bool CRVIniReaderCache::Trim(unsigned target) {
  const unsigned estimate = GetSize();
  if (target >= estimate || m_entries.size() < 2) return false;
  std::vector<Entry> sorted = std::move(m_entries);
  m_entries.clear();
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
  uint64_t freed = 0;
  for (Entry& e : sorted) {
    if (estimate - freed > target && !e.locked) {
      freed += static_cast<uint64_t>(std::max(0, e.reader->GetMemoryEstimate()));
      continue;  // the reader goes with the sorted copy
    }
    m_entries.push_back(std::move(e));
  }
  return true;
}

void CRVIniReaderCache::Clear() { m_entries.clear(); }

bool CreateIniReaderCache() {
  if (g_cache) return false;
  g_cache = new CRVIniReaderCache;
  return true;
}

CRVIniReaderCache* GetIniReaderCache() { return g_cache; }

CRVIniFileReader* GetCachedIniReader(const char* path, bool reload) {
  return g_cache ? g_cache->Get(path, reload) : nullptr;
}

bool LockCachedIniReader(CRVIniFileReader* reader, bool locked) { return g_cache && g_cache->Lock(reader, locked); }

bool SetIniReaderCacheLimit(unsigned limit) { return g_cache && g_cache->SetLimit(limit); }

unsigned GetIniReaderCacheSize() { return g_cache ? g_cache->GetSize() : 0xFFFFFFFFu; }

bool TrimIniReaderCache(unsigned target) { return g_cache && g_cache->Trim(target); }

void ClearIniReaderCache() {
  if (g_cache) g_cache->Clear();
}

void DestroyIniReaderCache() {
  delete g_cache;
  g_cache = nullptr;
}
