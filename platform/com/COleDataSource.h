#pragma once
// The class library's data source: blocks cached by format for a drag out
// of the program (or the clipboard). It owns every cached block and frees
// it when replaced or when the source goes.

#include <utility>
#include <vector>

#include "platform/com/Ole.h"

class COleDataSource {
 public:
  COleDataSource() = default;
  COleDataSource(const COleDataSource&) = delete;
  COleDataSource& operator=(const COleDataSource&) = delete;
  virtual ~COleDataSource();

  // Takes the block; a second block of one format replaces the first.
  void CacheGlobalData(CLIPFORMAT format, HGLOBAL block, FORMATETC* description = nullptr);
  void Empty();

  // The cached block of a format (still owned by the source); null when none.
  HGLOBAL GetCachedData(CLIPFORMAT format) const;
  int GetCachedCount() const { return static_cast<int>(m_cache.size()); }

 private:
  std::vector<std::pair<CLIPFORMAT, HGLOBAL>> m_cache;
};
