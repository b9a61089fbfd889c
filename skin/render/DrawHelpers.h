#pragma once
// Small drawing steps the renderers share: solid fills and one-pixel pen
// lines on a device context, and copying a block of pixels between two
// pictures of the same depth.

#include "platform/gdi/GdiTypes.h"

class CRV_DIB;

namespace skin_render {

// A solid fill of (x, y, w, h); nothing for an empty size.
void FillSolid(HDC dc, int x, int y, int w, int h, COLORREF colour);
// A one-pixel solid line from (x0, y0) to (x1, y1), the end excluded.
void SolidLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour);
// Copies w x h pixels of `source` at (sx, sy) to `target` at (x, y),
// clipped to both pictures.
void CopyBlock(const CRV_DIB& source, int sx, int sy, int w, int h, CRV_DIB& target, int x, int y);

}  // namespace skin_render
