#pragma once
// The template record of skinned knobs.

#include "platform/gdi/GdiTypes.h"
#include "skin/core/templates/tagsRVTemplate.h"

class CRV_DIB;

struct tagsRVKTemplate : tagsRVTemplate {
  DWORD options = 0;
  DWORD flags = 0;
  POINT pivotPoint{0, 0};
  // Set to 100, 0 and 50 by every read before a base is copied.
  int presets[3] = {0, 0, 0};
  CRV_DIB* backgroundDib = nullptr;
  CRV_DIB* positionIndicatorDib = nullptr;
  RECT placement{0, 0, 0, 0};
  RECT indicatorPlacement{0, 0, 0, 0};
  RECT knobPlacement{0, 0, 0, 0};
  COLORREF penColor = 0;
  COLORREF defaultColor = 0;
  int needleReduction = 0;
};
