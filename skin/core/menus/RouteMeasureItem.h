#pragma once
// The measuring request of an owner-drawn popup item goes to the window
// tracking the menu, not to the menu: these find the skinned menu object
// that owns the item.

#include "platform/user/UserTypes.h"

class CMenu;
class CWnd;

// Control items go to the descendant window with the control ID; menu
// items to the MeasureItem of the menu holding the item, searched from the
// menu the thread is tracking for `window` (else the window's menu bar).
void RouteMeasureItem(CWnd* window, LPMEASUREITEMSTRUCT measure);
// The menu object holding the command `id` (or the submenu whose handle is
// `id`), searched depth first through submenus that have menu objects; null
// when none does.
CMenu* FindMenuOfItem(CMenu* menu, UINT id);
