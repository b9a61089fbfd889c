#pragma once
// Cutting a rectangle out of an uncompressed bottom-up DIB into a new packed
// DIB (a 40-byte BITMAPINFOHEADER followed by the rows), as the help panel
// shows parts of pictures.

#include <memory>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

// Coordinates count from the top-left pixel and include both corners; x0 = x1
// = 0 means the full width, y0 = y1 = 0 the full height. A rectangle whose
// bottom lies above its top gives a bitmap without rows. Null for missing
// input, a rectangle outside the picture, a top-down or empty source, or a
// depth other than 8, 16, 24 or 32 bits.
std::unique_ptr<BYTE[]> CropDib(const BITMAPINFOHEADER* header, const BYTE* bits, int x0, int y0, int x1, int y1);
