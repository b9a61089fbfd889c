#pragma once
// The keyword categories a record carries, as the file model holds them: a
// counted reference. The category list of the media database implements
// it; the file model only keeps the list alive with its record.

#include "platform/base/WinTypes.h"

class IRecordCategoryList {
 public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;

 protected:
  // Lists go only through Release.
  ~IRecordCategoryList() = default;
};
