#pragma once
// Font and colour of a piece of rich text: the fields of a logical font plus
// the face name and the text colour.

#include <string>

#include "platform/base/WinTypes.h"

struct FontFormat {
  int height = 16;  // positive: cell height; negative: character height; 0: default
  int width = 0;
  int escapement = 0;
  int orientation = 0;
  int weight = 400;
  BYTE italic = 0;
  BYTE underline = 0;
  BYTE strikeOut = 0;
  BYTE charSet = 1;
  BYTE outPrecision = 0;
  BYTE clipPrecision = 0;
  BYTE quality = 5;
  BYTE pitchAndFamily = 0;
  std::string faceName = "Arial";
  BYTE color[3] = {0, 0, 0};  // red, green, blue

  void SetColor(BYTE red, BYTE green, BYTE blue) {
    color[0] = red;
    color[1] = green;
    color[2] = blue;
  }
};
