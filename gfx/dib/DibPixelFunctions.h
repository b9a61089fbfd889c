#pragma once
// Pixel functions on a (header, bits) pair, shared by the picture class, the
// copies and the skin renderers.

#include "platform/gdi/GdiTypes.h"

// Row `row` counted from the top, or null when it lies outside the picture.
BYTE* GetRowPointer(const BITMAPINFO* header, BYTE* bits, int row, LONG biHeight);
const BYTE* GetRowPointer(const BITMAPINFO* header, const BYTE* bits, int row, LONG biHeight);
// ((bitCount × width + 31) / 32) × 4, or 0 for a negative width.
int DibStride(int width, int bitCount);
// Entries of the colour table: biClrUsed, else 2, 16, 256 for 1-, 4-, 8-bit
// pictures, else 0; never more than 256.
int DibColourCount(const BITMAPINFOHEADER& header);

// 32-bit pictures only: every colour byte c becomes c × a / 255 (truncated).
bool PremultiplyPixels(const BITMAPINFO* header, BYTE* bits);
// 32-bit only: alpha := keyAlpha where the colour is `key`, else otherAlpha.
bool SetAlphaByColorKey(const BITMAPINFO* header, BYTE* bits, BYTE keyAlpha, COLORREF key, BYTE otherAlpha);
// 32-bit only: alpha := (B + G + R) / 3, then the colour bytes become `colour`.
bool TintByBrightness(const BITMAPINFO* header, BYTE* bits, COLORREF colour);
// Pictures of whole bytes per pixel (8 to 32 bits): every row's pixels in
// the opposite order, left and right exchanged.
bool MirrorPixels(const BITMAPINFO* header, BYTE* bits);
