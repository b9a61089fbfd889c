#pragma once
// Paints a packed 24-bit DIB 1:1 into a window's DC, as the preview and
// video output windows show their frames; timed by the "PaintVideo" meter.

#include "platform/gdi/GdiTypes.h"

// `width` and `height` give the part of the DIB painted at (x, y); `bits`
// null: the rows follow the 40-byte header. FALSE when nothing was painted.
BOOL PaintDib(HDC dc, int width, int height, const BITMAPINFOHEADER* dib, int x, int y, const void* bits = nullptr);
