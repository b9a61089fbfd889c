#pragma once
// The template record of skinned rich edit fields.

#include "platform/gdi/GdiTypes.h"
#include "skin/core/templates/tagsRVTemplate.h"

struct tagsRVSBTemplate;

struct tagsRVREScrollBar {
  tagsRVSBTemplate* scrollBar = nullptr;  // a record of the same template file
  DWORD style = 0;
  DWORD exStyle = 0;
};

struct tagsRVRETemplate : tagsRVTemplate {
  DWORD options = 0;
  DWORD flags = 0;
  SIZE scrollBarSize{0, 0};
  COLORREF backgroundColor = 0;
  tagsRVREScrollBar scrollBarH;
  tagsRVREScrollBar scrollBarV;
};
