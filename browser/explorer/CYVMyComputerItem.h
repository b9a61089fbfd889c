#pragma once
// "Computer" in the folder tree: the node that holds the drives. It
// names no folder on disk; its record stands for the drive list and is made
// the first time someone asks for it, then kept.

#include <memory>

#include "browser/items/CYVShellItem.h"

class CYVMyComputerItem : public CYVShellItem {
 public:
  CYVMyComputerItem(IShellPlaceFolder* folder, std::unique_ptr<CShellItemId>& holder) : CYVShellItem(folder, holder) {}

  // Path "DRIVELIST\", a folder named as the node; never read from disk.
  CFileInfo* GetFileInfo(BOOL noRefresh) override;
  // Every path lies below the drives, except the work history's and its own.
  const char* GetPathBelow(const char* path) override;
};
