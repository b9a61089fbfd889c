#pragma once
// The reference counting of the program's own list rows. The window layer
// stands below the rows' classes, so a drag carries and counts them through
// this interface; rows of other kinds are carried without a reference.

#include "platform/base/WinTypes.h"

class ICountedViewItem {
 public:
  virtual LONG AddRef() = 0;
  // Deletes the row when the count reaches 0.
  virtual LONG Release() = 0;

 protected:
  virtual ~ICountedViewItem() = default;
};
