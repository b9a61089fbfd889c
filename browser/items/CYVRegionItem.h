#pragma once
// The row of one region inside a web radio recording. A hidden region is
// drawn in light grey; its length column is the span between its markers.

#include "browser/items/CYVFileItem.h"

class CYVRegionItem : public CYVFileItem {
 public:
  static constexpr COLORREF kHiddenColour = 0xC8C8C8;

  explicit CYVRegionItem(CFileInfo* record) : CYVFileItem(record) {}

  bool QueryColor(COLORREF* colour) override;
  bool QueryFlag() override { return false; }
  BOOL GetColumnValue(int kind, char* buffer, int length) override;
};
