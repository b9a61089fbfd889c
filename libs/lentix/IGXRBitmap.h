#pragma once
// The host's picture as the face libraries read it: `height` rows of
// `stride` bytes, `width` pixels of blue, green, red bytes in each. The
// host's bitmaps are bottom-up (the first row in memory is the bottom row)
// with rows padded to a multiple of 4 bytes.

#include "libs/lentix/EGXRReturn.h"
#include "libs/lentix/IQHIDBase.h"

class IGXRBitmap : public IQHIDBase {
 public:
  virtual EGXRReturn GetData(unsigned char*& bits, int& height, int& width, int& stride) = 0;
};
