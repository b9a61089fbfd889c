#pragma once
// The template record of skinned colour frames.

#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "skin/core/templates/tagsRVTemplate.h"
#include "skin/render/CRV_ColorFrameGUIBase.h"

class CRV_DIB;

// The skin's name for the frame flag that draws the frame from a picture.
constexpr DWORD RVCOLF_FLG_GRAPHIC = RVCOLF_FLG_EXTENDEDDESIGN;

struct tagsRVCOLFTemplate : tagsRVTemplate {
  DWORD options = 0;
  DWORD flags = 0;
  CRV_DIB* frameDib = nullptr;
  RECT placement{0, 0, 0, 0};
  COLORREF frameColor = 0;
  COLORREF backgroundColor = 0;
  RECT genericOffset{0, 0, 0, 0};
  tagsRVGUIGenericOptions genericOptions;
  LOGFONTA font{};
  COLORREF captionColor = 0;
  RECT textOffset{0, 0, 0, 0};
  int captionHeight = 0;
  DWORD textFormat = 0;
  RECT frameMargins{0, 0, 0, 0};
  COLORREF transparencyColor = 0;
};
