#pragma once
// Pictures between the host's bitmaps (blue, green, red bytes) and the
// library's planar images (plane 0 red, 1 green, 2 blue).

#include "libs/hmm_mirvo/HmmObjects.h"
#include "libs/hmm_mirvo/Image.h"
#include "libs/lentix/IGXRBitmap.h"

namespace hmm_mirvo {

struct FractionRange {
  float first, second;  // fractions of the width or height
};

// The part of the bitmap the ranges select (all of it without them), rows
// reversed when asked. Null after an error line when the bitmap gives no
// data, gives sizes out of bounds, or the ranges select nothing.
ImagePtr importBitmap(IGXRBitmap& bitmap, bool reverseRows, const FractionRange* columns = nullptr,
                      const FractionRange* rows = nullptr);

// A new face bitmap (one reference for the caller) of the image's pixels.
CIGXRBitmap* exportBitmap(const Image& image, bool reverseRows);

}  // namespace hmm_mirvo
