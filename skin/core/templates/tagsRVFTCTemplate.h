#pragma once
// The template record of the colour table control.

#include "platform/gdi/GdiTypes.h"
#include "skin/core/templates/tagsRVTemplate.h"

class CRV_DIB;

struct tagsRVFTCTemplate : tagsRVTemplate {
  DWORD options = 0;
  int reserved[6] = {0, 0, 10, 10, 0, 101};
  CRV_DIB* backgroundDib = nullptr;
  RECT placement{0, 0, 0, 0};
  DWORD flags = 0;
};
