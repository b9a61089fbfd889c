#pragma once
// What the menu links ask of the main window: skinning a menu in its look,
// keeping a menu among its skinned menus, and its window. The main window
// registers itself when it is made; until then menus keep their plain look.

#include "platform/base/WinTypes.h"

class CRV_Menu;

class IMainWindowLinks {
 public:
  // Told by a secondary window that hands control back.
  static constexpr UINT kReturnMessage = 1394;

  virtual ~IMainWindowLinks() = default;
  virtual void ApplySkinToMenu(CRV_Menu& menu, LPCSTR name, UINT id) = 0;
  virtual void RegisterSkinnedMenu(CRV_Menu& menu) = 0;
  virtual HWND GetMainWindow() = 0;
};

// Null until the main window registers; not owned.
IMainWindowLinks* GetMainWindowLinks();
void SetMainWindowLinks(IMainWindowLinks* window);
