#pragma once
// Lets a cache reader read a picture straight into a new thumbnail, whose
// block the caller can then take over without a copy.

#include "thumbs/thumbnail/IBitmapAllocator.h"

class CThumbnailAllocator final : public IBitmapAllocator {
 public:
  // A CThumbnail of `size` with one reference, or FALSE and null.
  BOOL Allocate(IBitmapAbstraction** out, const SIZE* size) override;
};
