#pragma once
// The row of one of the user's network shares: its record is a share record
// (CUNCShareFileInfo) whose path is the share's UNC path. The row shows that
// path, never the share's display name, and nothing of its log-on.

#include "browser/items/CYVFileItem.h"

class CUNCShareListboxItem : public CYVFileItem {
 public:
  explicit CUNCShareListboxItem(CFileInfo* record) : CYVFileItem(record) {}

  CString GetText() override;
  bool GetColumnText(int kind, char* buffer, int length) override;

 private:
  CString GetFullPath() const;
};
