#pragma once
// Copies a packed 24-bit DIB into a rectangle of another with nearest-pixel
// scaling: the visualisers' frames and other prepared pictures go into the
// video frame this way.

struct BITMAPINFOHEADER;

// (x, y) is the rectangle's top-left corner, top-down in the destination.
// 1 when something was copied, 0 when the source is not an uncompressed
// 24-bit DIB with a size, or the rectangle has none. The rectangle must lie
// inside the destination.
int BlitScaled(const BITMAPINFOHEADER* source, BITMAPINFOHEADER* destination, int x, int y, int width, int height);
