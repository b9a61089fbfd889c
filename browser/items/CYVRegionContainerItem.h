#pragma once
// The row of a web radio recording whose regions are listed below it: a file
// row of a type of its own, so that lists can tell container rows apart.

#include "browser/items/CYVFileItem.h"

class CYVRegionContainerItem : public CYVFileItem {
 public:
  explicit CYVRegionContainerItem(CFileInfo* record) : CYVFileItem(record) {}
};
