#pragma once
// Scan conversion of the shapes that regions and filled figures share:
// polygons (alternate and winding), ellipses and rounded rectangles, each
// turned into a pixman region of whole pixels. A pixel belongs to a shape
// when its centre does.

#include <pixman.h>

#include "platform/base/WinTypes.h"

namespace lumira::gdi {

void PolygonRegion(pixman_region32_t* out, const POINT* points, int count, int fillMode);
void EllipseRegion(pixman_region32_t* out, int left, int top, int right, int bottom);
void RoundRectRegion(pixman_region32_t* out, int left, int top, int right, int bottom, int width, int height);

}  // namespace lumira::gdi
