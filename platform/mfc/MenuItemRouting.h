#pragma once
// Owner-drawn popup items are drawn and measured by their menu objects, but
// the requests go to the window that tracks the menu. These find the menu
// object a request belongs to and hand it over.

#include "platform/user/UserTypes.h"

class CMenu;

// The menu object holding the command `id` (or the submenu whose handle is
// `id`), searched depth first from `menu` through submenus that have menu
// objects; null when none does.
CMenu* AfxFindMenuOfItem(CMenu* menu, UINT id);
// Drawing goes to the menu object of the item's menu; false when the
// request names no menu item of a menu object.
bool AfxRouteMenuDrawItem(LPDRAWITEMSTRUCT draw);
// Measuring goes to the menu object holding the item, searched from the
// menu `owner` tracks (else its menu bar); false when none holds it.
bool AfxRouteMenuMeasureItem(HWND owner, LPMEASUREITEMSTRUCT measure);
