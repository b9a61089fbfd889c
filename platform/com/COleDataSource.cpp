#include "platform/com/COleDataSource.h"

#include "platform/kernel/GlobalMemory.h"

COleDataSource::~COleDataSource() { Empty(); }

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, FORMATETC* description) {
  (void)description;  // every block is content, index -1, global memory
  for (auto& [f, cached] : m_cache) {
    if (f != format) continue;
    if (cached != block) GlobalFree(cached);
    cached = block;
    return;
  }
  m_cache.emplace_back(format, block);
}

void COleDataSource::Empty() {
  for (auto& [format, block] : m_cache) GlobalFree(block);
  m_cache.clear();
}

HGLOBAL COleDataSource::GetCachedData(CLIPFORMAT format) const {
  for (const auto& [f, block] : m_cache)
    if (f == format) return block;
  return nullptr;
}
