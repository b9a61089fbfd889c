#pragma once
// A string array that can keep its entries in case-insensitive order. It
// stands below the program window layer because the folder picker keeps its
// selection in one.

#include "platform/base/CStringArray.h"

class CStringArrayEx : public CStringArray {
 public:
  // Inserts before the first entry that is greater ignoring case, so equal
  // entries keep the order they came in; answers the index.
  INT_PTR InsertSorted(const CString& text);
};
