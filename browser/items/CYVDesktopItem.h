#pragma once
// The row of anything with a place in the shell's namespace: drives,
// folders and files. Its icon is the shell's icon of the path.

#include "browser/items/CYVTessoItem.h"

class CYVDesktopItem : public CYVTessoItem {
 public:
  explicit CYVDesktopItem(CFileInfo* record) : CYVTessoItem(record) {}

  CShellIcon* GetShellIcon(BOOL large, BOOL variant) override;
  // The part of a full path below this folder, or null when the path does
  // not lie below it. Points into `path`.
  virtual const char* GetPathBelow(const char* path);
};
