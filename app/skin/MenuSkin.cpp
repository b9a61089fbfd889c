#include "app/skin/MenuSkin.h"

#include <cstring>

#include "app/skin/SurfaceIni.h"
#include "platform/gdi/Gdi.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/core/menus/tagsRVMenuSettings.h"
#include "ui/dialogs/SkinFunctions.h"

LOGFONT GetMenuFont(const char* section) {
  LOGFONT font{};
  ReadSkinFont(section, &font);
  const CString face = GetSurfaceString(section, "Font_Name", "", LF_FACESIZE);
  if (!face.IsEmpty() && face.CompareNoCase(font.lfFaceName) != 0) {
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::strncpy(font.lfFaceName, face.GetString(), LF_FACESIZE - 1);
  }
  return font;
}

namespace {

struct SkinMenuLook {
  tagsRVMenuSettings settings;
  UINT groups = 0;
  bool triangleArrow = false;
};

SkinMenuLook ReadMenuLook(const char* section) {
  SkinMenuLook look;
  tagsRVMenuSettings& s = look.settings;
  s.font = GetMenuFont(section);
  int heights[4];
  if (!GetSurfaceInts(section, "TextHeights", heights)) {
    heights[0] = 11;
    heights[1] = 12;
  }
  s.textHeight = heights[0];
  s.selectedTextHeight = heights[1];
  s.backgroundColor = GetSurfaceColor(section, "MenuColor", RGB(25, 38, 55));
  s.selectedBackgroundColor = GetSurfaceColor(section, "MenuColorSelected", RGB(25, 38, 55));
  s.textColor = GetSurfaceColor(section, "TextColor", RGB(133, 149, 255));
  s.selectedTextColor = GetSurfaceColor(section, "TextColorSelected", RGB(182, 222, 255));
  look.groups = tagsRVMenuSettings::APPLY_FONT | tagsRVMenuSettings::APPLY_HEIGHTS | tagsRVMenuSettings::APPLY_COLORS;
  int disabled[4];
  if (GetSurfaceInts(section, "TextColorDisabled", disabled)) {
    s.disabledTextColor = RGB(disabled[0], disabled[1], disabled[2]);
    look.groups |= tagsRVMenuSettings::APPLY_DISABLED;
  }
  int arrow[4];
  look.triangleArrow = GetSurfaceInts(section, "SubmenuArrow", arrow);
  return look;
}

}  // namespace

void ApplySkinToMenu(const char* section, CRV_Menu& menu) {
  const SkinMenuLook look = ReadMenuLook(section);
  menu.ApplySettings(look.settings, look.groups);
  if (look.triangleArrow) menu.SetArrowStyle(true);
}

void SetSkinMenuLook(const char* section) {
  const SkinMenuLook look = ReadMenuLook(section);
  CRV_Menu::SetStartingLook(look.settings, look.groups, look.triangleArrow);
}
