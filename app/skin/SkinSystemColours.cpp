#include "app/skin/SkinSystemColours.h"

#include <vector>

#include "app/skin/SurfaceIni.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"

namespace {

struct Named {
  const char* name;
  int index;
};

constexpr Named kColours[] = {
    {"Scrollbar", COLOR_SCROLLBAR},
    {"Background", COLOR_BACKGROUND},
    {"ActiveCaption", COLOR_ACTIVECAPTION},
    {"InactiveCaption", COLOR_INACTIVECAPTION},
    {"Menu", COLOR_MENU},
    {"Window", COLOR_WINDOW},
    {"WindowFrame", COLOR_WINDOWFRAME},
    {"MenuText", COLOR_MENUTEXT},
    {"WindowText", COLOR_WINDOWTEXT},
    {"CaptionText", COLOR_CAPTIONTEXT},
    {"ActiveBorder", COLOR_ACTIVEBORDER},
    {"InactiveBorder", COLOR_INACTIVEBORDER},
    {"AppWorkspace", COLOR_APPWORKSPACE},
    {"Highlight", COLOR_HIGHLIGHT},
    {"HighlightText", COLOR_HIGHLIGHTTEXT},
    {"BtnFace", COLOR_BTNFACE},
    {"BtnShadow", COLOR_BTNSHADOW},
    {"GrayText", COLOR_GRAYTEXT},
    {"BtnText", COLOR_BTNTEXT},
    {"InactiveCaptionText", COLOR_INACTIVECAPTIONTEXT},
    {"BtnHighlight", COLOR_BTNHIGHLIGHT},
    {"3DDkShadow", COLOR_3DDKSHADOW},
    {"3DLight", COLOR_3DLIGHT},
    {"InfoText", COLOR_INFOTEXT},
    {"InfoBk", COLOR_INFOBK},
    {"HotLight", COLOR_HOTLIGHT},
    {"GradientActiveCaption", COLOR_GRADIENTACTIVECAPTION},
    {"GradientInactiveCaption", COLOR_GRADIENTINACTIVECAPTION},
    {"MenuHilight", COLOR_MENUHILIGHT},
    {"MenuBar", COLOR_MENUBAR},
};

}  // namespace

int ApplySkinSystemColours(const char* skinFolder) {
  std::vector<INT> indices;
  std::vector<COLORREF> colours;
  for (const Named& colour : kColours) {
    int values[4];
    if (!GetSurfaceInts("SysColors", colour.name, values, skinFolder)) continue;
    indices.push_back(colour.index);
    colours.push_back(RGB(values[0], values[1], values[2]));
  }
  if (indices.empty()) return 0;
  SetSysColors(static_cast<int>(indices.size()), indices.data(), colours.data());
  return static_cast<int>(indices.size());
}
