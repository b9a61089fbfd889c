#pragma once
// The picture view's "Editing" menu: the photo optimisation commands with
// their check marks and bound keys, each carried out by the command
// executor. Made on the stack for one use.

#include "skin/core/menus/CRV_Menu.h"

class CVazazORShortcutManager;

class CVideoEditMenu : public CRV_Menu {
 public:
  static constexpr UINT kMenuId = 1134;

  CVideoEditMenu();

  // Shows the menu at a screen point and carries out the chosen command: 1
  // when one was carried out or none was chosen, 0 for a command it does
  // not know.
  int Track(UINT flags, int x, int y, CWnd* window);
  // Builds the items with their states; Track does it first.
  void Build();
  // Carries out a command of the menu (the same as choosing it).
  static int Execute(UINT command);
};

// The executor's ShowEditMenu opens this menu.
void RegisterVideoEditMenu(bool on);
