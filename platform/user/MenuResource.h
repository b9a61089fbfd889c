#pragma once
// Menus of the program's resource table, read from their standard menu
// templates.

#include "platform/base/WinTypes.h"

// A menu of the resource table (a menu bar whose items open the submenus);
// null (ERROR_RESOURCE_NAME_NOT_FOUND, ERROR_INVALID_DATA) when it is
// missing or damaged.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
