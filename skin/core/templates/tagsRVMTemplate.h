#pragma once
// The template record of skinned menus, also embedded in combo box records.

#include "platform/gdi/GdiTypes.h"
#include "skin/core/templates/tagsRVTemplate.h"

struct tagsRVMTemplate : tagsRVTemplate {
  int reserved[2] = {5, 10};
  int textHeight = 11;
  int selTextHeight = 11;
  COLORREF textColor = 0;
  COLORREF selTextColor = 0;
  COLORREF grayColor = 0x808080;
  COLORREF selBkgColor = 0x003000;
  COLORREF bkgColor = 0x003000;
  COLORREF headColor = 0x003000;
  COLORREF headTextColor = 0;
  COLORREF headULColor = 0;
  COLORREF defaultItemColor = 0;
  COLORREF selDefaultItemColor = 0;
  LOGFONTA font{};
  LOGFONTA fontSelected{};
  LOGFONTA fontHeadline{};
  LOGFONTA fontDefault{};
  RECT itemMargins{0, 0, 0, 0};
  DWORD options = 0;
};
