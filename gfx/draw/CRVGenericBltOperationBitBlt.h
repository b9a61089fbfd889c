#pragma once
// Plain copies with the options' raster operation; stretched copies use
// halftone scaling.

#include "gfx/draw/IRVGenericBltOperation.h"

class CRVGenericBltOperationBitBlt : public IRVGenericBltOperation {
 public:
  bool Blit(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            const tagsRVGUIGenericOptions* options) override;
  bool StretchBlit(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                   int sourceWidth, int sourceHeight, const tagsRVGUIGenericOptions* options) override;
};
