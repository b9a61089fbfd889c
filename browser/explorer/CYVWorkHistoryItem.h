#pragma once
// The "Progress" node of the desktop tree: the work history's folders below
// it. Every folder of the work history counts as lying below it, so that the
// tree finds its way there.

#include "browser/items/CYVDesktopItem.h"

class CYVWorkHistoryItem : public CYVDesktopItem {
 public:
  static constexpr unsigned kProgressText = 15217;

  // A node over its own record: path "wrkhistlist\", a folder.
  CYVWorkHistoryItem();
  // The whole path when it is the path of an entry of the work history.
  const char* GetPathBelow(const char* path) override;

 private:
  explicit CYVWorkHistoryItem(CFileInfo* record);
};
