#pragma once
// A working-image bitmap whose block a thumbnail may adopt.

#include "imaging/bitmap/CZTBitmapWrapper.h"

class CThumbnailImportWrapper : public CZTBitmapWrapper {
 public:
  using CZTBitmapWrapper::CZTBitmapWrapper;
  // Only while nobody but its owner holds the wrapper: gives the block and
  // its size away and answers 1; else 0 and the block stays.
  int HandOver(BITMAPINFOHEADER** block, unsigned* size);
};
