#pragma once
// The process-wide pool of tree elements: blocks of 1024 elements, handed
// out from a free list (the last freed first) and released all together when
// no element is in use. GUI thread only, no lock.

#include <cstdint>
#include <string>

#include "skin/treelist/TreeElement.h"

struct PoolInfo : TreeListNode {
  TreeElement* block = nullptr;
  TreeElement* blockEnd = nullptr;
};

class CRVTreeListManager {
 public:
  static constexpr int32_t kBlockSize = 1024;

  CRVTreeListManager();
  ~CRVTreeListManager();  // FreeAllPools
  CRVTreeListManager(const CRVTreeListManager&) = delete;
  CRVTreeListManager& operator=(const CRVTreeListManager&) = delete;

  // The one pool of the process.
  static CRVTreeListManager& Instance();

  TreeElement* CreateTreeElement(uint32_t initialState);
  // Refuses null and an element already freed (reported, nothing changes).
  void FreeTreeElement(TreeElement* element);
  void FreeAllPools();

  int32_t GetPoolCount() const { return m_pools.count; }
  int32_t GetFreeCount() const { return m_free.count; }
  int32_t GetUsedCount() const { return m_pools.count * kBlockSize - m_free.count; }
  // The composed text of the last reported failure (empty when none).
  const std::string& GetLastFailure() const { return m_lastFailure; }

 private:
  PoolInfo* AllocPool();
  void FreePool(PoolInfo* pool);
  void ReleaseAll();
  void Report(const char* message, long line);

  TreeList m_pools;
  TreeList m_free;
  std::string m_lastFailure;
};
