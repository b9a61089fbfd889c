#pragma once
// The look and place of a text drawn over a picture; the default look is a
// setting, and every picture's own look is kept in its edit side file.

#include "imaging/record/CRelativeRect.h"
#include "platform/base/WinTypes.h"

struct BitmapTextRenderOptions {
  // Font height relative to the shown picture's width: the font is
  // width × value / 3840 pixels high.
  int nFontHeight_twips = 180;
  COLORREF crColor = 0xFFFFFF;
  char szFont[32] = "Arial";
  int bUseShadow = 1;
  SIZE sShadowOffset{2, 1};
  COLORREF crShadowColor = 0;
  // 1 bold, 2 italic, 4 underline, 8 strike-out.
  int dwRichEditEffects = 1;
  // Centre of the text relative to the picture.
  double dwCenterX = 0.5;
  double dwCenterY = 0.05;
  int bDrawRect = 0;
  COLORREF crRectColor = 0;
  // Opacity of the background box, 0 clear to 255 solid.
  int RectAlpha = 100;
  int bScrollText = 0;
  // Box the text is laid out in; all zero means none.
  CRelativeRect TextBox;
};
