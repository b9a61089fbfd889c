#pragma once
// Whether a stitched panorama holds its photos as they were taken. The
// panorama library reports only that a stitch ended, never how well the
// photos fitted; photos in a wrong order are still stitched, into a
// picture whose joins show two unrelated scenes. This check looks for
// each photo in the result, and compares neighbouring photos with each
// other where the result placed them.

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/base/DibTypes.h"

namespace panorama_check {

// A small grey copy of a picture, rows from the top.
struct GreyPicture {
  int width = 0;
  int height = 0;
  std::vector<float> pixels;
  float At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

// A packed 24-bit DIB (header, then the rows, bottom-up unless the height
// is negative) made `scale` times smaller by averaging; empty when the DIB
// is not one or `scale` is below 1.
GreyPicture ShrinkDib(const BITMAPINFOHEADER* dib, int scale);

// How many times a panorama of `height` rows is made smaller for the check.
int ScaleFor(int height);

// Two photos of the result that do not fit where they meet: numbers from 1
// in the order the user gave; `apart` when the result holds them with no
// common area, `missing` when the photo `second` (also `first`) cannot be
// found in it at all.
struct BadJoin {
  size_t first = 0;
  size_t second = 0;
  bool apart = false;
  bool missing = false;
};

// The first bad join of `photos` (in the user's order) in `result`, all at
// the same scale; none when every photo is found and each fits its
// neighbour from left to right.
std::optional<BadJoin> FindBadJoin(const std::vector<GreyPicture>& photos, const GreyPicture& result);

}  // namespace panorama_check
