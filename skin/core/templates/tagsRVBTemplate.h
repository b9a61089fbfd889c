#pragma once
// The template record of skinned buttons. The scroll bar control builds the
// records of its buttons from the same defaults.

#include <memory>

#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "skin/core/controlbase/tagsRVIconAnimation.h"
#include "skin/core/templates/tagsRVTemplate.h"
#include "skin/render/tagsRVBBorderStyle.h"

class CRV_DIB;
class CRVMultipleTextFormat;

struct tagsRVBTemplate : tagsRVTemplate {
  tagsRVBTemplate();
  ~tagsRVBTemplate() override;
  // Copies duplicate the multiple text format, so deleting one record never
  // frees what another holds.
  tagsRVBTemplate(const tagsRVBTemplate& other);
  tagsRVBTemplate& operator=(const tagsRVBTemplate& other);

  DWORD options = 0;
  // Window style, rectangle and text: set by the dialog engine, not by
  // template keys.
  DWORD style = 0;
  RECT rect{0, 0, 0, 0};
  char text[512] = {};
  DWORD flags = 0;
  DWORD extendedFlags = 0;
  CRV_DIB* standardDib = nullptr;
  CRV_DIB* pressedDib = nullptr;
  CRV_DIB* disabledDib = nullptr;
  CRV_DIB* hiliteDib = nullptr;
  CRV_DIB* secondDib = nullptr;
  CRV_DIB* thirdDib = nullptr;
  RECT placement{0, 0, 0, 0};
  RECT hilitePlacement{0, 0, 0, 0};
  RECT secondPlacement{0, 0, 0, 0};
  RECT thirdPlacement{0, 0, 0, 0};
  DWORD styleEx = 0;
  RECT genericOffset{0, 0, 0, 0};
  DWORD genericType = 0;
  tagsRVGUIGenericOptions genericOptions;
  LOGFONTA font{};
  // Normal, pressed, mouse-over and highlighted.
  COLORREF textColors[4] = {0, 0, 0, 0};
  COLORREF disabledColor = 0;
  RECT textOffset{0, 0, 0, 0};
  DWORD textFormat = 0;
  SIZE minTextExtent{0, 0};
  SIZE maxTextExtent{0, 0};
  // The border as separate values (RVB_OPT_BORDERSTYLE) and as a record
  // (RVB_OPT_BORDERSTYLESTRUCT, the one templates fill).
  tagsRVBBorderStyle borderFields{0, 0, {0, 0, 0, 0}, 0, 0, 0, 0};
  tagsRVBBorderStyle borderStyle{0, 0, {0, 0, 0, 0}, 0, 0, 0, 0};
  // The disabled image set after the others (RVB_OPT_SETDISABLED).
  CRV_DIB* secondDisabledDib = nullptr;
  RECT secondDisabledPlacement{0, 0, 0, 0};
  CRV_DIB* markerDib = nullptr;
  RECT markerPlacement{0, 0, 0, 0};
  COLORREF markerColor = 0;
  RECT markerRect{0, 0, 0, 0};
  DWORD markerStyle = 0;
  SHORT disabledDIBIndex = 0;
  SHORT disabledCheckedDIBIndex = 0;
  SHORT animationDIBIndex = 0;
  SHORT animationHighlightDIBIndex = 0;
  int animationType[4] = {0, 0, 0, 0};
  DWORD handledKeys = 0;
  std::unique_ptr<CRVMultipleTextFormat> multiFormat;
  CRV_DIB* iconDib = nullptr;
  RECT iconPlacement{0, 0, 0, 0};
  int iconCount = 0;
  int iconIndex = 0;
  RECT iconOffset{0, 0, 0, 0};
  tagsRVIconAnimation iconAnimation;
};
