#pragma once
// The focus frame of a skinned button: style bits (RVB_BST_), thickness,
// insets from the client area, corner size, and the pen of pen corners.

#include "platform/gdi/GdiTypes.h"

struct tagsRVBBorderStyle {
  unsigned short style = 0x10;
  unsigned short thickness = 2;
  RECT insets{0, 0, 0, 0};
  int cornerWidth = 6;
  int cornerHeight = 6;
  COLORREF penColor = 0;
  int penStyle = 0;
};
