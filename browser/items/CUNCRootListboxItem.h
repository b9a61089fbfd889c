#pragma once
// The root row of the network shares the user connected by hand.

#include "browser/items/CYVDesktopItem.h"

class CUNCRootListboxItem : public CYVDesktopItem {
 public:
  explicit CUNCRootListboxItem(CFileInfo* record) : CYVDesktopItem(record) {}

  CShellIcon* GetShellIcon(BOOL large, BOOL variant) override;
};
