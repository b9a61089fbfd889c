#pragma once
// Window regions from the opaque pixels of a picture: every pixel whose
// colour differs from a key colour by more than a tolerance (per channel)
// belongs to the region. Dialogs and shaped controls cut their windows so.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CDC;
class CRgn;
class CRV_DIB;
struct tagsRVGUIGenericOptions;

// Per-channel tolerance of the key colour (red, green, blue).
struct RVKeyTolerance {
  int red = 0, green = 0, blue = 0;
};

// ORs the runs of non-key pixels of `area` (right and bottom exclusive) into
// `region`, row by row (1-pixel-high rectangles) or column by column. The
// region is created empty when it has none. False when the area reaches
// outside the picture: nothing is read there.
bool AddOpaqueRunsToRegion(CRgn* region, const CRV_DIB* dib, const RECT& area, COLORREF key,
                           const RVKeyTolerance& tolerance, bool rowWise);
// The same reading pixels with GetPixel from a DC.
bool AddOpaqueRunsToRegion(CRgn* region, CDC* dc, const RECT& area, COLORREF key, const RVKeyTolerance& tolerance,
                           bool rowWise);

// Replaces `region` by the opaque pixels of the DIB drawn with `options` into
// an area-sized layer. With `borders`, the inner rectangle counts as opaque
// and only the four border strips are scanned (sides column-wise, top and
// bottom row-wise). The region is relative to the area's top-left corner.
// False for a null region or DIB, an empty area or a failed drawing.
bool CreateRegionFromDib(CRgn* region, const RECT& area, const RECT* borders, const CRV_DIB* dib,
                         const tagsRVGUIGenericOptions& options, COLORREF key, const RVKeyTolerance& tolerance);
