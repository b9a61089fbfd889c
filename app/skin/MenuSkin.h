#pragma once
// The main window's look for its popup menus, read from a section of the
// current skin's "Surface.ini" (the program's menus use "MAINMENU").

#include "platform/gdi/GdiTypes.h"

class CRV_Menu;

// The section's font: the dialog layer's skin font, whose face a non-empty
// "Font_Name" of the section replaces.
LOGFONT GetMenuFont(const char* section);
// Fonts, item heights ("TextHeights"), background ("MenuColor",
// "MenuColorSelected") and text colours ("TextColor", "TextColorSelected",
// "TextColorDisabled") of `section`, with the program's defaults for keys
// the skin lacks; "SubmenuArrow" turns on the drawn sub-menu arrow.
void ApplySkinToMenu(const char* section, CRV_Menu& menu);
// The same look for every menu made from now on (the lists' context menus
// among them).
void SetSkinMenuLook(const char* section);
