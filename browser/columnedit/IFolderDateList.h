#pragma once
// The folder list's side of the folder-date editor ("Change creation
// date"): the folder row whose date changes and the list that shows it in
// the group of its date. The folder list implements both; both are
// reference counted.

#include "platform/base/WinTypes.h"

class IFolderDateItem {
 public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  // The folder's date (UTC); FALSE when it has none.
  virtual BOOL GetFolderDate(FILETIME& utc) = 0;
  // Stores the date (UTC) in the folder's database row.
  virtual BOOL StoreFolderDate(const FILETIME& utc) = 0;

 protected:
  virtual ~IFolderDateItem() = default;
};

class IFolderDateList {
 public:
  // The list's own reference count (a list box counts with ULONG).
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // Takes the item out of the view and inserts it again, so that it lands
  // in the group of its new date.
  virtual void RegroupItem(IFolderDateItem* item) = 0;

 protected:
  virtual ~IFolderDateList() = default;
};
