#pragma once
// The template record of skinned edit fields.

#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "skin/core/templates/tagsRVTemplate.h"

class CRV_DIB;
struct tagsRVSBTemplate;

struct tagsRVEScrollBar {
  RECT offset{0, 0, 0, 0};
  tagsRVSBTemplate* scrollBar = nullptr;  // a record of the same template file
  DWORD style = 0;
  DWORD exStyle = 0;
};

struct tagsRVETemplate : tagsRVTemplate {
  DWORD options = 0;
  DWORD flags = 0;
  DWORD extendedFlags = 0;
  CRV_DIB* backgroundDib = nullptr;
  COLORREF textColor = 0;
  COLORREF backgroundColor = 0;
  COLORREF dialogColor = 0;
  RECT border{0, 0, 0, 0};
  LOGFONTA font{};
  RECT nonClientEdge{0, 0, 0, 0};
  RECT framePlacement{0, 0, 0, 0};
  RECT frameMargins{0, 0, 0, 0};
  RECT frameInner{0, 0, 0, 0};
  WORD frameMarginsGiven = 0;
  tagsRVGUIGenericOptions background;
  SIZE scrollBarSize{0, 0};
  tagsRVEScrollBar scrollBarH;
  tagsRVEScrollBar scrollBarV;
  COLORREF levelDisplayColor = 0;
  COLORREF levelBkgndColor = 0;
  SHORT levelOffset = 0;
  SHORT levelBarHeight = 0;
};
