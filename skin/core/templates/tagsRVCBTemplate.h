#pragma once
// The template record of skinned combo boxes.

#include <string>

#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "skin/core/templates/tagsRVMTemplate.h"
#include "skin/core/templates/tagsRVTemplate.h"

class CRV_DIB;

struct tagsRVCBTemplate : tagsRVTemplate {
  DWORD options = 0;
  CRV_DIB* standardDib = nullptr;
  CRV_DIB* pressedDib = nullptr;
  CRV_DIB* disabledDib = nullptr;
  CRV_DIB* hiliteDib = nullptr;
  DWORD flags = 0;
  DWORD buttonFlags = 0;
  DWORD buttonXFlags = 0;
  DWORD style = 0;
  RECT comboPlacement{0, 0, 0, 0};
  RECT buttonPlacement{0, 0, 0, 0};
  int leftPixels = 0;
  COLORREF backgroundColor = 0;
  COLORREF backgroundSelectedColor = 0;
  COLORREF textColor = 0;
  COLORREF selectedTextColor = 0;
  COLORREF disabledTextColor = 0;
  // Normal, pressed, mouse-over, highlighted and disabled.
  COLORREF buttonTextColors[5] = {0, 0, 0, 0, 0};
  RECT buttonTextOffset{0, 0, 0, 0};
  DWORD buttonTextFormat = 0;
  LOGFONTA font{};
  RECT comboDisabledPlacement{0, 0, 0, 0};
  RECT comboMouseOverPlacement{0, 0, 0, 0};
  tagsRVTemplate* customButton = nullptr;  // records of the same template file
  tagsRVTemplate* customEdit = nullptr;
  tagsRVGUIGenericOptions customBackground;
  CRV_DIB* customBackgroundDib = nullptr;
  std::string menuBreakString;
  tagsRVMTemplate menu;
  DWORD menuAlign = 0;
  DWORD menuPopupFlagsToAdd = 0;
  DWORD menuPopupFlagsToRemove = 0;
};
