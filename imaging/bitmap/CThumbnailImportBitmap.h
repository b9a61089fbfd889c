#pragma once
// The working image the thumbnails load through: its pixels come from the
// thumbnails' counted memory, so the finished picture's block becomes the
// thumbnail's without a copy.

#include "imaging/bitmap/CZTBitmap.h"

class CThumbnailImportBitmap : public CZTBitmap {
 public:
  CThumbnailImportBitmap();
  // The loaded picture's block, when nobody else holds it.
  BOOL HandOver(BITMAPINFOHEADER** block, unsigned* size);
};
