#pragma once
// Row converters from 1-, 4-, 8-, 16- and 32-bit pictures to 24-bit B, G, R
// rows and from 24-bit rows to 8-bit grey, and the packed-block conversions
// (header, colour table or masks, pixels in one block) built on them.

#include "platform/gdi/GdiTypes.h"

// Converts every row of (header, bits) into a 24-bit destination of the same
// size; false for other depths or differing sizes.
bool ConvertRowsTo24(const BITMAPINFO* source, const BYTE* sourceBits, const BITMAPINFO* destination,
                     BYTE* destinationBits);
// Index = (B + G + R) / 3 of every pixel of a 24-bit picture.
bool ConvertRowsToGrey(const BITMAPINFO* source, const BYTE* sourceBits, const BITMAPINFO* destination,
                       BYTE* destinationBits);

// Packed blocks: the 24-bit destination's pixels follow its 40-byte header;
// the source's follow its header and colour table (or its three masks).
bool ConvertPacked1To24(BITMAPINFOHEADER* destination, const BITMAPINFOHEADER* source);
bool ConvertPacked4To24(BITMAPINFOHEADER* destination, const BITMAPINFOHEADER* source);
bool ConvertPacked8To24(BITMAPINFOHEADER* destination, const BITMAPINFOHEADER* source);
bool ConvertPacked16To24(BITMAPINFOHEADER* destination, const BITMAPINFOHEADER* source);
bool ConvertPacked32To24(BITMAPINFOHEADER* destination, const BITMAPINFOHEADER* source);
