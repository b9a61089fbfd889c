#pragma once
// The template record of skinned date and time fields.

#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "skin/core/templates/tagsRVTemplate.h"

class CRV_DIB;

struct tagsRVDTCTemplate : tagsRVTemplate {
  DWORD options = 0;
  int reserved[6] = {0, 0, 10, 10, 0, 101};
  DWORD flags = 0;
  tagsRVTemplate* dropDown = nullptr;  // records of the same template file
  tagsRVTemplate* spin = nullptr;
  LOGFONTA font{};
  CRV_DIB* backgroundDib = nullptr;
  tagsRVGUIGenericOptions background;
  RECT nonClientEdge{0, 0, 0, 0};
};
