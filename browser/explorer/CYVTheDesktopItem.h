#pragma once
// The desktop at the root of the folder tree: the row of the desktop
// folder, above the work history, the home folder and My Computer. Every
// path lies below it, so that a walk to any folder starts here.

#include <memory>

#include "browser/items/CYVShellItem.h"

class CYVTheDesktopItem : public CYVShellItem {
 public:
  CYVTheDesktopItem(IShellPlaceFolder* folder, std::unique_ptr<CShellItemId>& holder) : CYVShellItem(folder, holder) {}

  // The folder's own answer, else the whole path.
  const char* GetPathBelow(const char* path) override;
};
