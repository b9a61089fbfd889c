#pragma once
// The template record of skinned static texts.

#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "skin/core/controlbase/tagsRVIconAnimation.h"
#include "skin/core/templates/tagsRVTemplate.h"

class CRV_DIB;

struct tagsRVSTemplate : tagsRVTemplate {
  DWORD options = 0;
  DWORD flags = 0;
  CRV_DIB* backgroundDib = nullptr;
  int textHeight = 0;
  COLORREF textColor = 0;
  RECT placement{0, 0, 0, 0};
  RECT genericOffset{0, 0, 0, 0};
  DWORD genericType = 0;
  tagsRVGUIGenericOptions genericOptions;
  LOGFONTA font{};
  COLORREF backgroundColor = 0;
  COLORREF disabledColor = 0;
  COLORREF activeColor = 0;
  RECT textOffset{0, 0, 0, 0};
  SIZE minTextExtent{0, 0};
  SIZE maxTextExtent{0, 0};
  CRV_DIB* iconDib = nullptr;
  RECT iconPlacement{0, 0, 0, 0};
  int iconCount = 0;
  int iconIndex = 0;
  RECT iconOffset{0, 0, 0, 0};
  tagsRVIconAnimation iconAnimation;
  DWORD textFormat = 0;
};
