/*
 * Reads a menu's font, text heights and colors from a skin section and hands them to the menu,
 * with fallbacks for several missing entries.
 */
#include "mainwnd/skin/MenuSkin.h"

#include <cstring>

#include "mainwnd/skin/SurfaceIni.h"
#include "platform/gdi/Gdi.h"
#include "skin/core/menus/CRV_Menu.h"
#include "ui/dialogs/SkinFunctions.h"

LOGFONT GetMenuFont(const char* section) {
  LOGFONT font{};
  ReadSkinFont(section, &font);
  const CString face = GetSurfaceString(section, "Font_Name", "", LF_FACESIZE);
  // A name that differs only in case leaves the font as read.
  if (!face.IsEmpty() && face.CompareNoCase(font.lfFaceName) != 0) {
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    // Copies at most 31 characters; the cleared buffer supplies the terminating zero.
    std::strncpy(font.lfFaceName, face.GetString(), LF_FACESIZE - 1);
  }
  return font;
}

void ApplySkinToMenu(const char* section, CRV_Menu& menu) {
  menu.SetFont(GetMenuFont(section));
  int heights[4];
  // Only the first two numbers are used; without the entry they are 11 and 12.
  if (!GetSurfaceInts(section, "TextHeights", heights)) {
    heights[0] = 11;
    heights[1] = 12;
  }
  menu.SetTextHeights(heights[0], heights[1]);
  const COLORREF background = GetSurfaceColor(section, "MenuColor", RGB(25, 38, 55));
  menu.SetBackgroundColors(background, GetSurfaceColor(section, "MenuColorSelected", RGB(25, 38, 55)));
  menu.SetTextColors(GetSurfaceColor(section, "TextColor", RGB(133, 149, 255)),
                     GetSurfaceColor(section, "TextColorSelected", RGB(182, 222, 255)));
  int disabled[4];
  // Without this entry the menu keeps the disabled color it has.
  if (GetSurfaceInts(section, "TextColorDisabled", disabled)) menu.SetDisabledColor(RGB(disabled[0], disabled[1], disabled[2]));
  int arrow[4];
  // The entry's presence turns the arrow style on; its numbers are not passed on.
  if (GetSurfaceInts(section, "SubmenuArrow", arrow)) menu.SetArrowStyle(true);
}
