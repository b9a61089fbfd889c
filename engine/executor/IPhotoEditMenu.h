#pragma once
// The picture view's editing menu, which stands above the engine: the
// output windows' layer registers it at start, and the command executor
// opens it on a right click over the picture.

#include "platform/base/WinTypes.h"

class IPhotoEditMenu {
 public:
  virtual ~IPhotoEditMenu() = default;
  // Screen point; the window the menu belongs to.
  virtual void Show(int x, int y, HWND window) = 0;
};

// Null unregisters.
void SetPhotoEditMenu(IPhotoEditMenu* menu);
IPhotoEditMenu* GetPhotoEditMenu();
