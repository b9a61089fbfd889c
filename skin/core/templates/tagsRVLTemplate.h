#pragma once
// The template record of skinned list boxes.

#include "platform/gdi/GdiTypes.h"
#include "skin/core/templates/tagsRVTemplate.h"

struct tagsRVSBTemplate;

constexpr DWORD RVL_FLG_RV_VSCROLLBAR = 1;
constexpr DWORD RVL_FLG_RV_HSCROLLBAR = 2;

struct tagsRVLTemplate : tagsRVTemplate {
  DWORD options = 0;
  DWORD flags = 0;
  LOGFONTA font{};
  int itemHeight = 0;
  COLORREF textColor = 0;
  COLORREF selectedTextColor = 0;
  COLORREF backgroundColor = 0;
  COLORREF backgroundSelectedColor = 0;
  tagsRVSBTemplate* vScrollBar = nullptr;  // records of the same template file
  tagsRVSBTemplate* hScrollBar = nullptr;
};
