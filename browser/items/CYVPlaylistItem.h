#pragma once
// The row of a playlist or album list. It owns a copy of the record, so that
// a list's entries never change with the record they were made from, and it
// never shows the current-playlist mark.

#include "browser/items/CYVFileItem.h"

class CYVPlaylistItem : public CYVFileItem {
 public:
  static constexpr int kVisualSide = 51;

  // Null builds a row without a record.
  explicit CYVPlaylistItem(CFileInfo* record);

  SIZE GetItemSize() override;
  void SetFileInfo(CFileInfo* record) override;
};
