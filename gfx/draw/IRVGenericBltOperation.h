#pragma once
// One way of copying a piece of a source device context to a target: plain,
// colour-keyed or alpha-blended. The nine-slice renderer only copies through
// these, so one layout logic serves opaque, keyed and premultiplied pictures.

#include "platform/gdi/GdiTypes.h"

struct tagsRVGUIGenericOptions;

class IRVGenericBltOperation {
 public:
  virtual ~IRVGenericBltOperation() = default;
  virtual bool Blit(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    const tagsRVGUIGenericOptions* options) = 0;
  virtual bool StretchBlit(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                           int sourceWidth, int sourceHeight, const tagsRVGUIGenericOptions* options) = 0;
};
