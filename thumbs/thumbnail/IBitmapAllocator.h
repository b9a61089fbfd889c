#pragma once
// Lets a reader create the bitmap it fills without knowing its class.

#include "platform/base/WinTypes.h"

class IBitmapAbstraction;

class IBitmapAllocator {
 public:
  virtual ~IBitmapAllocator() = default;
  // A new 24-bit bitmap of `size` with one reference for the caller; on
  // failure FALSE and `*out` null.
  virtual BOOL Allocate(IBitmapAbstraction** out, const SIZE* size) = 0;
};
