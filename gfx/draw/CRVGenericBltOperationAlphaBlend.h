#pragma once
// Copies blended source-over with per-pixel alpha and the options'
// constant alpha (255 without options).

#include "gfx/draw/IRVGenericBltOperation.h"

class CRVGenericBltOperationAlphaBlend : public IRVGenericBltOperation {
 public:
  bool Blit(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            const tagsRVGUIGenericOptions* options) override;
  bool StretchBlit(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                   int sourceWidth, int sourceHeight, const tagsRVGUIGenericOptions* options) override;
};
