#pragma once
// The process-wide cache of parsed skin ini files, so that dialogs sharing a
// layout or template file parse it once. Readers are found by path ignoring
// letter case and evicted least recently used first when their estimated
// memory passes the limit. A holder that keeps a reader across other calls
// locks it: a locked reader is never evicted, and reloading it reads the file
// again into the same object, so the holder's pointer stays valid.
//
// GUI thread only; no lock. This cache shares nothing with the settings-file
// cache of the runtime foundation.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CRVIniFileReader;

class CRVIniReaderCache {
 public:
  static constexpr unsigned kMinimumLimit = 524288;

  CRVIniReaderCache();
  virtual ~CRVIniReaderCache();
  CRVIniReaderCache(const CRVIniReaderCache&) = delete;
  CRVIniReaderCache& operator=(const CRVIniReaderCache&) = delete;

  CRVIniFileReader* Get(const char* path, bool reload);
  bool Lock(CRVIniFileReader* reader, bool locked);
  bool SetLimit(unsigned limit);
  unsigned GetLimit() const { return m_limit; }
  unsigned GetSize() const;
  bool Trim(unsigned target);
  void Clear();
  size_t GetCount() const { return m_entries.size(); }
  // The cached reader of a path without loading it or touching its last use.
  CRVIniFileReader* Peek(const char* path) const;

 private:
  struct Entry {
    std::string path;
    std::unique_ptr<CRVIniFileReader> reader;
    int64_t lastUse = 0;
    bool locked = false;
  };

  std::vector<Entry> m_entries;
  unsigned m_limit = kMinimumLimit;
};

// The process-wide cache: made by CreateIniReaderCache (the toolkit's
// start-up), gone after DestroyIniReaderCache. Every function below treats a
// missing cache as one holding nothing.
bool CreateIniReaderCache();
CRVIniReaderCache* GetIniReaderCache();

CRVIniFileReader* GetCachedIniReader(const char* path, bool reload);
bool LockCachedIniReader(CRVIniFileReader* reader, bool locked);
bool SetIniReaderCacheLimit(unsigned limit);
// 0xFFFFFFFF without a cache.
unsigned GetIniReaderCacheSize();
bool TrimIniReaderCache(unsigned target);
void ClearIniReaderCache();
void DestroyIniReaderCache();
