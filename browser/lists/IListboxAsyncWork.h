#pragma once
// A list box's background worker as the list box sees it. The scheduler
// that offers idle workers to the visible rows implements it and hands it
// to the list with SetAsyncWork; a list without one does no background
// work.

#include "platform/base/WinTypes.h"

class CYVTessoItem;

class IListboxAsyncWork {
 public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  // The list goes away: idle workers are dropped, queued jobs finish
  // without touching the list.
  virtual void Detach() = 0;
  // Offers work for the visible rows; `onlyWhenVisible` skips a hidden list.
  virtual int ScheduleVisibleItems(BOOL highPriority, BOOL onlyWhenVisible) = 0;
  // A row was painted; its pending work may be scheduled.
  virtual void OnItemDrawn(CYVTessoItem* item) = 0;

 protected:
  virtual ~IListboxAsyncWork() = default;
};
