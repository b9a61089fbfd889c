#pragma once
// Copies that leave out the options' transparency colour (magenta without
// options).

#include "gfx/draw/IRVGenericBltOperation.h"

class CRVGenericBltOperationTransparentBlt : public IRVGenericBltOperation {
 public:
  bool Blit(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            const tagsRVGUIGenericOptions* options) override;
  bool StretchBlit(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                   int sourceWidth, int sourceHeight, const tagsRVGUIGenericOptions* options) override;
};
