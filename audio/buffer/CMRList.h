#pragma once
// The program's list of item pointers: effect chain members, effect presets,
// disc-burning records and strings. A walk is Lock(), GetFirst, GetNext until
// null, Unlock(); a walk nested inside another leaves the outer cursor where
// it was. The list does not own its items.

#include "audio/buffer/CMRListCore.h"

template <class T>
class CMRList : public CMRListCore {
 public:
  // With `lockFlag` set, Lock and Unlock hold the list's lock across a walk.
  explicit CMRList(bool lockFlag = false) : CMRListCore(lockFlag) {}

  void AddTail(T* item) { AddTailData(item); }
  void AddHead(T* item) { AddHeadData(item); }
  void InsertAfterCursor(T* item) { InsertAfterCursorData(item); }
  T* GetFirst() { return static_cast<T*>(GetFirstData()); }
  T* GetNext() { return static_cast<T*>(GetNextData()); }
  T* GetLast() { return static_cast<T*>(GetLastData()); }
  T* GetPrev() { return static_cast<T*>(GetPrevData()); }
  T* GetCurrent() { return static_cast<T*>(GetCurrentData()); }
};
