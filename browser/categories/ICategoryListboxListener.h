#pragma once
// What the owners of a category list box hear from it: the navigator's
// category entry and the face-recognition dialog. Every body does nothing.

#include "platform/base/CString.h"

class CRV_RVTLCViewItem;

class ICategoryListboxListener {
 public:
  virtual ~ICategoryListboxListener() = default;
  // The tool mode was set (0 none, 1 assign, 2 remove), or confirmed after
  // a failed attempt.
  virtual int OnToolModeChanged(int /*mode*/) { return 0; }
  // May offer a picture for the symbol of a new category.
  virtual bool GetNewCategorySource(CString& /*path*/) { return false; }
  virtual int Reserved1() { return 0; }
  virtual int Reserved2() { return 0; }
  // Each selected item before it is deleted, then once null.
  virtual int OnDeleteItem(CRV_RVTLCViewItem* /*item*/) { return 0; }
  // "New person..." of the persons list: non-zero when the listener made
  // one, and the next listener is not asked.
  virtual int OnNewItemRequested() { return 0; }
  // The persons list was filled again from the database.
  virtual void OnListRefilled() {}
};
