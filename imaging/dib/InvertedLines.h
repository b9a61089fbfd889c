#pragma once
// Rubber-band lines drawn straight into a 24-bit bottom-up frame: each
// pixel a line crosses is inverted, so drawing the same line again restores
// the picture. Points are top-down; a line with an endpoint outside the
// frame is not drawn at all (there is no clipping). Lines are 4-connected.

#include "platform/base/WinTypes.h"

void DrawInvertedLine(BYTE* bits, int width, int height, int x0, int y0, int x1, int y1);
// After the start pixel, `dash` inverted pixels, then `dash` + 1 untouched
// ones, repeating.
void DrawInvertedDashedLine(BYTE* bits, int width, int height, int x0, int y0, int x1, int y1, int dash);
