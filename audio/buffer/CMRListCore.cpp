/*
 * Keeps items in one ring and saved cursors in another, both built from CMRListElem with a member
 * element as sentinel. Additions go through Link, the getters move one shared cursor, and Lock and
 * Unlock push and pop cursors around a walk.
 */
#include "audio/buffer/CMRListCore.h"

CMRListCore::CMRListCore(bool lockFlag) : m_lockFlag(lockFlag), m_cursor(&m_items) {}

CMRListCore::~CMRListCore() {
  while (m_positions.NextOrNull()) delete m_positions.Next();
  while (m_items.NextOrNull()) delete m_items.Next();
}

void CMRListCore::Link(CMRListElem* after, void* item) {
  m_cursor = new CMRListElem(after, item);
  ++m_count;
}

void CMRListCore::AddTailData(void* item) {
  std::lock_guard hold(m_lock);
  // The element before the sentinel is the tail; in an empty ring it is the sentinel itself.
  Link(m_items.Prev(), item);
}

void CMRListCore::AddHeadData(void* item) {
  std::lock_guard hold(m_lock);
  Link(&m_items, item);
}

void CMRListCore::InsertAfterCursorData(void* item) {
  std::lock_guard hold(m_lock);
  Link(m_cursor, item);
}

void* CMRListCore::GetFirstData() {
  std::lock_guard hold(m_lock);
  if (m_items.Next() == &m_items) return nullptr;
  m_cursor = m_items.Next();
  return m_cursor->GetData();
}

void* CMRListCore::GetNextData() {
  std::lock_guard hold(m_lock);
  if (m_cursor->Next() == &m_items) return nullptr;
  m_cursor = m_cursor->Next();
  return m_cursor->GetData();
}

void* CMRListCore::GetLastData() {
  std::lock_guard hold(m_lock);
  if (m_items.Prev() == &m_items) return nullptr;
  m_cursor = m_items.Prev();
  return m_cursor->GetData();
}

void* CMRListCore::GetPrevData() {
  std::lock_guard hold(m_lock);
  if (m_cursor->Prev() == &m_items) return nullptr;
  m_cursor = m_cursor->Prev();
  return m_cursor->GetData();
}

void* CMRListCore::GetCurrentData() {
  std::lock_guard hold(m_lock);
  return m_cursor == &m_items ? nullptr : m_cursor->GetData();
}

void CMRListCore::RemoveCurrent() {
  std::lock_guard hold(m_lock);
  if (m_cursor == &m_items) return;
  CMRListElem* removed = m_cursor;
  --m_count;
  // Removing B from A, B, C leaves the cursor on A, so GetNext answers C. Removing A puts it on B,
  // and removing the last element leaves it on the sentinel.
  m_cursor = removed->Prev();
  delete removed;
  if (m_cursor == &m_items) m_cursor = m_items.Next();
}

int CMRListCore::GetCount() {
  std::lock_guard hold(m_lock);
  return m_count;
}

int CMRListCore::Lock(bool keepCursor) {
  if (m_lockFlag) m_lock.lock();
  std::lock_guard hold(m_lock);
  if (!keepCursor) {
    // The constructor links the new element into m_positions, which keeps it until Unlock deletes
    // it.
    new CMRListElem(m_positions.Prev(), m_cursor);
    ++m_stackDepth;
  }
  return ++m_nesting;
}

void CMRListCore::Unlock() {
  {
    std::lock_guard hold(m_lock);
    // An Unlock without its Lock would release a lock this thread does not
    // hold.
    if (m_nesting <= 0) return;
    --m_nesting;
    if (CMRListElem* saved = m_positions.PrevOrNull()) {
      auto* cursor = static_cast<CMRListElem*>(saved->GetData());
      // The saved element may have been removed during the walk, so its address is only compared,
      // not followed.
      if (cursor == &m_items || Contains(cursor)) m_cursor = cursor;
      --m_stackDepth;
      delete saved;
    }
  }
  if (m_lockFlag) m_lock.unlock();
}

bool CMRListCore::Contains(const CMRListElem* element) const {
  for (const CMRListElem* e = m_items.Next(); e != &m_items; e = e->Next()) {
    if (e == element) return true;
  }
  return false;
}
