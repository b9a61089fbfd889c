/*
 * Copies the source box's selected items once, at construction, and hands them out through a
 * cursor: GetFirstItem sets it, GetNextItem moves it on and RemoveItem keeps it in step. Each
 * container enters itself in one shared set when built and leaves it when destroyed, which is how
 * FromMessage tells a container's address from other data. The count starts at 0, so the first
 * holder must call AddRef before any Release.
 */
#include "skin/treelist/CRV_RVTLCDropContainer.h"

#include <mutex>
#include <set>

#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "skin/treelist/TreeListRecords.h"

namespace {

// The containers alive now, so that a message's number alone never makes
// other data one.
struct LiveContainers {
  std::mutex mutex;
  std::set<const CRV_RVTLCDropContainer*> containers;
};

LiveContainers& Live() {
  static LiveContainers live;
  return live;
}

}  // namespace

CRV_RVTLCDropContainer* CRV_RVTLCDropContainer::FromMessage(LPARAM lParam) {
  auto* container = reinterpret_cast<CRV_RVTLCDropContainer*>(lParam);
  LiveContainers& live = Live();
  std::lock_guard lock(live.mutex);
  // The number is compared as an address and not followed, so it need not be a valid pointer.
  return live.containers.count(container) ? container : nullptr;
}

CRV_RVTLCDropContainer::CRV_RVTLCDropContainer(CRV_RVTLCBaseListbox* source, const tagsTLCNSelection* record) {
  {
    LiveContainers& live = Live();
    std::lock_guard lock(live.mutex);
    live.containers.insert(this);
  }
  if (source) {
    m_sourceId = source->GetControlId();
    for (CRV_RVTLCViewItem* item = source->GetFirstSelectedItem(); item; item = source->GetNextSelectedItem(item))
      m_items.push_back(item);
  }
  if (record) {
    m_dropX = record->x;
    m_dropY = record->y;
  }
}

CRV_RVTLCDropContainer::~CRV_RVTLCDropContainer() {
  LiveContainers& live = Live();
  std::lock_guard lock(live.mutex);
  live.containers.erase(this);
}

void CRV_RVTLCDropContainer::RemoveItem(CRV_RVTLCViewItem* item) {
  // Going from the back keeps the indexes still to be visited right after an erase. With A, B, C
  // and the cursor on C (2), removing A lowers the cursor to 1, still C.
  for (size_t i = m_items.size(); i-- > 0;) {
    if (m_items[i] != item) continue;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
    if (static_cast<int>(i) < m_cursor) --m_cursor;
  }
  if (m_cursor >= static_cast<int>(m_items.size())) m_cursor = static_cast<int>(m_items.size()) - 1;
}

LONG CRV_RVTLCDropContainer::AddRef() { return ++m_references; }

LONG CRV_RVTLCDropContainer::Release() {
  const LONG count = --m_references;
  if (count == 0) delete this;
  return count;
}

CRV_RVTLCViewItem* CRV_RVTLCDropContainer::GetFirstItem() {
  if (m_items.empty()) {
    m_cursor = -1;
    return nullptr;
  }
  m_cursor = 0;
  return m_items.front();
}

CRV_RVTLCViewItem* CRV_RVTLCDropContainer::GetNextItem(CRV_RVTLCViewItem* item) {
  // A forward walk finds its item at the cursor; otherwise the first occurrence is searched for,
  // and an unknown item gives null.
  if (m_cursor < 0 || m_cursor >= static_cast<int>(m_items.size()) || m_items[static_cast<size_t>(m_cursor)] != item) {
    m_cursor = -1;
    for (size_t i = 0; i < m_items.size(); ++i)
      if (m_items[i] == item) {
        m_cursor = static_cast<int>(i);
        break;
      }
    if (m_cursor < 0) return nullptr;
  }
  if (m_cursor + 1 >= static_cast<int>(m_items.size())) return nullptr;
  ++m_cursor;
  return m_items[static_cast<size_t>(m_cursor)];
}
