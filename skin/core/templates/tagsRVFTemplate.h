#pragma once
// The template record of skinned faders.

#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "skin/core/templates/tagsRVTemplate.h"

class CRV_DIB;

struct tagsRVFTemplate : tagsRVTemplate {
  DWORD options = 0;
  DWORD flags = 0;
  CRV_DIB* backgroundDib = nullptr;
  CRV_DIB* backgroundDefaultDib = nullptr;
  CRV_DIB* thumbDib = nullptr;
  CRV_DIB* thumbDefaultDib = nullptr;
  CRV_DIB* thumbDisabledDib = nullptr;
  CRV_DIB* positionIndicatorDib = nullptr;
  RECT genericOffset{0, 0, 0, 0};
  DWORD genericType = 0;
  tagsRVGUIGenericOptions genericBackground;
  tagsRVGUIGenericOptions genericThumb;
  RECT backgroundPlacement{0, 0, 0, 0};
  RECT backgroundDefaultPlacement{0, 0, 0, 0};
  RECT thumbPlacement{0, 0, 0, 0};
  RECT thumbDefaultPlacement{0, 0, 0, 0};
  RECT thumbDisabledPlacement{0, 0, 0, 0};
  RECT thumbMargins{0, 0, 0, 0};
  RECT positionIndicatorPlacement{0, 0, 0, 0};
  tagsRVGUIGenericOptions genericIndicator;
};
