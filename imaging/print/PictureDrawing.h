#pragma once
// Draws one photo into a device context for printing and its preview: the
// photo is loaded (in full, or quickly at about the rectangle's size), its
// edits and comment baked in, turned when its orientation differs from the
// rectangle's, then fitted into the rectangle or filling it cropped, whole
// or as one tile of a poster.

#include "platform/base/WinTypes.h"

struct BITMAPINFOHEADER;

struct PictureDrawOptions {
  BOOL applyEdits = TRUE;
  // Not baked: the working image has no display gamma of its own yet.
  BOOL applyDisplayGamma = FALSE;
  BOOL turnToFit = TRUE;
  // Cut the picture to the rectangle's aspect instead of fitting it.
  BOOL fill = FALSE;
  BOOL drawComment = FALSE;
  int tileCount = 1;
  int tileIndex = 0;
};

// Whether a picture of aspect `picture` (width / height) is turned for a
// rectangle of aspect `rect`: only when one is wider than high and the
// other higher than wide.
bool TurnsToFit(double picture, double rect);
// Tile `index` of `count` (the whole square root of it per side, numbered
// row by row from the top left) of `area`, in top-down coordinates. Every
// edge is placed on its own and the last row and column reach the area's
// end, so the tiles cover the area without a gap or overlap. The whole
// area for a count below 2.
RECT PosterTile(const RECT& area, int count, int index);
// Draws a packed 24-bit DIB as DrawPicture draws its photo; may turn `dib`
// into a new block it frees itself. 1 when drawn, else 0.
int DrawPictureDib(HDC dc, const RECT& target, const BITMAPINFOHEADER* dib, const PictureDrawOptions* options);
// 1 when drawn; 0 without a DC, or when the photo cannot be loaded or drawn.
int DrawPicture(HDC dc, const RECT& target, const char* path, BOOL thumbnailMode, const PictureDrawOptions* options);
