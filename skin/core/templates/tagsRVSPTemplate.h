#pragma once
// The template record of skinned spin buttons. Images, placements and
// borders are in the order up-default, down-default, up-pressed,
// down-pressed, up-highlight, down-highlight.

#include "platform/gdi/GdiTypes.h"
#include "skin/core/templates/tagsRVTemplate.h"

class CRV_DIB;

struct tagsRVSPTemplate : tagsRVTemplate {
  DWORD options = 0;
  DWORD flags = 0;
  RECT correction{0, 0, 0, 0};
  CRV_DIB* dibs[6] = {};
  RECT placements[6] = {};
  RECT borders[6] = {};
};
