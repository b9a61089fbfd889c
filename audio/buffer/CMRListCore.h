#pragma once
// The untyped body of CMRList<T>: a circular doubly linked list of item
// pointers around a sentinel, with a cursor, a stack of saved cursors for
// nested walks, a count and a re-entrant lock. The list never owns its
// items; removing an element only unlinks and deletes the element.
//
// Each step takes the lock for the few instructions that touch the links,
// the count or the cursor, never while an item is in use. A walk that must
// stay stable calls Lock first: with the lock flag set, the lock is then
// held for the whole walk.

#include <mutex>

#include "audio/buffer/CMRListElem.h"

class CMRListCore {
 public:
  explicit CMRListCore(bool lockFlag);
  // Deletes the elements still linked (never the items).
  virtual ~CMRListCore();
  CMRListCore(const CMRListCore&) = delete;
  CMRListCore& operator=(const CMRListCore&) = delete;

  // Each adds an element and moves the cursor to it.
  void AddTailData(void* item);
  void AddHeadData(void* item);
  void InsertAfterCursorData(void* item);

  // The first item with the cursor on it; null (cursor unchanged) when empty.
  void* GetFirstData();
  // The item after the cursor; null at the end, the cursor staying on the
  // last element.
  void* GetNextData();
  void* GetLastData();
  void* GetPrevData();
  // Null when the cursor is on no element.
  void* GetCurrentData();

  // Unlinks the cursor's element; the cursor moves to the previous element,
  // or to the new first one when there is none before.
  void RemoveCurrent();
  int GetCount();

  // Saves the cursor (unless keepCursor) for the matching Unlock and, with
  // the lock flag set, holds the lock until then. Answers the nesting count.
  int Lock(bool keepCursor = false);
  // Restores the last saved cursor if its element is still in the list.
  void Unlock();

  // A spare cursor the owner may keep; the list only stores it.
  void* m_secondCursor = nullptr;

 private:
  bool Contains(const CMRListElem* element) const;
  void Link(CMRListElem* after, void* item);

  CMRListElem m_items;
  int m_count = 0;
  bool m_lockFlag;
  CMRListElem m_positions;
  int m_stackDepth = 0;
  int m_nesting = 0;
  CMRListElem* m_cursor;
  std::recursive_mutex m_lock;
};
