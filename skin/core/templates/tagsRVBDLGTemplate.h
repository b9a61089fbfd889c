#pragma once
// The template record of skinned dialogs: background, window region,
// bitmap-font caption, caption bar and the darkening behind modal dialogs.
// Copies carry their own region point list.

#include <string>
#include <vector>

#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "skin/core/templates/tagsRVTemplate.h"
#include "skin/render/RegionPoint.h"

class CRV_DIB;

struct tagsRVBDLGCaption {
  DWORD flags = 0;
  DWORD reserved = 0;
  std::string path;  // the bitmap font, without ".bmp"
  COLORREF fontColor = 0;
  COLORREF inactiveColor = 0;
  COLORREF backgroundColor = 0;
  int controlId = 0;
  int height = 0;
  POINT position{0, 0};
  CRV_DIB* dib = nullptr;
  RECT area{0, 0, 0, 0};
  tagsRVGUIGenericOptions generic;
};

struct tagsRVBDLGTemplate : tagsRVTemplate {
  DWORD options = 0;
  RECT size{0, 0, 0, 0};  // no key: set by code that builds its own record
  tagsRVGUIGenericOptions background;
  DWORD flags = 0;
  COLORREF backgroundColor = 0;
  CRV_DIB* backgroundDib = nullptr;
  RECT backgroundPlacement{0, 0, 0, 0};
  tagsRVBDLGCaption caption;
  int captionBarHeight = 0;
  CRV_DIB* regionDib = nullptr;
  tagsRVGUIGenericOptions region;
  SIZE regionCorners{0, 0};
  std::vector<RegionPoint> regionPoints;
  int blendInDuration = 600;
  int blendInDelay = 0;
  int blendOutDuration = 200;
  int blendOutDelay = 0;
  BYTE targetAlpha = 127;
  COLORREF blendColor = 0x0A0A0A;
};
