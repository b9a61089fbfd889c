#include "skin/treelist/CRVTreeListManager.h"

#include <cstdio>
#include <new>

#include "platform/kernel/Errors.h"

namespace {
constexpr const char* kSource = "RvGui\\Source\\RVTreeListManager";
}  // namespace

CRVTreeListManager::CRVTreeListManager() = default;

CRVTreeListManager::~CRVTreeListManager() { FreeAllPools(); }

CRVTreeListManager& CRVTreeListManager::Instance() {
  static CRVTreeListManager manager;
  return manager;
}

void CRVTreeListManager::Report(const char* message, long line) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "Sorry, Internal Error!\n %s\nFile: %s\nLine: %ld\n", message, kSource, line);
  m_lastFailure = buffer;
  // Pool faults mean a caller's bookkeeping went wrong; make them visible
  // to a developer instead of only composing the text.
  OutputDebugString(buffer);
}

PoolInfo* CRVTreeListManager::AllocPool() {
  auto* pool = new (std::nothrow) PoolInfo;
  if (!pool) {
    Report("No memory for poolinfo", 159);
    return nullptr;
  }
  pool->block = new (std::nothrow) TreeElement[kBlockSize];
  if (!pool->block) {
    Report("No memory for poolmemory", 153);
    delete pool;
    return nullptr;
  }
  TreeList::AddTail(&m_pools, pool, nullptr);
  pool->blockEnd = pool->block + kBlockSize;
  for (TreeElement* e = pool->block; e != pool->blockEnd; ++e) {
    e->freed = true;
    TreeList::AddTail(&m_free, e, nullptr);
  }
  return pool;
}

void CRVTreeListManager::FreePool(PoolInfo* pool) {
  if (!pool) {
    Report("No Pool", 180);
    return;
  }
  m_free.count -= kBlockSize;
  if (!pool->block)
    Report("Pool has no memory", 177);
  else
    delete[] pool->block;
  delete pool;
}

TreeElement* CRVTreeListManager::CreateTreeElement(uint32_t initialState) {
  if (m_free.count == 0 && !AllocPool()) return nullptr;
  auto* element = static_cast<TreeElement*>(TreeList::RemHead(&m_free, nullptr));
  if (!element) {
    Report("List error CreateTreeElement", 197);
    return nullptr;
  }
  TreeList::NewList(&element->children, nullptr);
  element->parent = nullptr;
  element->state = initialState;
  element->layoutRect = RECT{0, 0, 0, 0};
  element->data = 0;
  element->image = -1;
  element->selectedImage = -1;
  element->measuredWidth = -1;
  element->measuredHeight = -1;
  element->text[0] = '\0';
  element->margins = RECT{0, 0, 0, 0};
  element->freed = false;
  return element;
}

void CRVTreeListManager::FreeTreeElement(TreeElement* element) {
  if (!element) {
    Report("No TreeElement in FreeTreeElement", 225);
  } else if (element->freed) {
    Report("TreeElement freed twice in FreeTreeElement", 225);
    return;
  } else {
    element->freed = true;
    TreeList::AddHead(&m_free, element, nullptr);
  }
  if (m_pools.count * kBlockSize == m_free.count) ReleaseAll();
}

void CRVTreeListManager::ReleaseAll() {
  while (m_pools.count > 0) FreePool(static_cast<PoolInfo*>(TreeList::RemHead(&m_pools, nullptr)));
  TreeList::NewList(&m_free, nullptr);
}

void CRVTreeListManager::FreeAllPools() {
  const int32_t used = GetUsedCount();
  if (used != 0) {
    char message[80];
    std::snprintf(message, sizeof message, "Used TreeElements in FreeAllPools (count=%d)", static_cast<int>(used));
    Report(message, 34);
    return;
  }
  ReleaseAll();
}
