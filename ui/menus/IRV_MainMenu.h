#pragma once
// What listens to a menu bar: it may supply a button's popup, fills it, and
// hears the command chosen in it.
#include "platform/base/WinTypes.h"

class CRV_MainMenu;
class CRV_Menu;

class IRV_MainMenu {
 public:
  virtual ~IRV_MainMenu() = default;
  // A listener may give its own popup and submenu array, and say whether the
  // bar deletes them afterwards (the array with delete[]).
  virtual void OnPrepareMenu(CRV_MainMenu*, UINT /*buttonId*/, CRV_Menu** /*menu*/, CRV_Menu** /*submenus*/,
                             bool* /*deleteMenu*/, bool* /*deleteSubmenus*/) {}
  virtual void OnFillMenu(CRV_MainMenu* bar, UINT buttonId, CRV_Menu* menu, CRV_Menu* submenus) = 0;
  virtual void OnMenuCommand(CRV_MainMenu* bar, UINT buttonId, UINT command) = 0;
};
