#pragma once
// The template record of skinned peak meters.

#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "skin/core/templates/tagsRVTemplate.h"

class CRV_DIB;

struct tagsRVPMTemplate : tagsRVTemplate {
  DWORD options = 0;
  DWORD flags = 0;
  CRV_DIB* backgroundDib = nullptr;
  CRV_DIB* ledDib = nullptr;
  RECT placement{0, 0, 0, 0};
  float range = 0;
  RECT genericOffset{0, 0, 0, 0};
  DWORD genericType = 0;
  tagsRVGUIGenericOptions genericOptions;
  COLORREF maxColor = 0;
  SHORT maxThickness = 0;
  SHORT maxGap = 0;
  RECT maxDeflate{0, 0, 0, 0};
  int barCount = 0;
  int barThickness = 0;
  int barDistance = 0;
  int barOffset = 0;
  COLORREF barSeparationColor = 0;
  int headBuffer = 0;
  int highPos = 0;
  int lowPos = 0;
  int highLevel = 0;
  int lowLevel = 0;
};
