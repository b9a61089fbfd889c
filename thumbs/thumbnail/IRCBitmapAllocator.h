#pragma once
// A reference-counted bitmap allocator that makes packed bitmaps over a
// memory function.

#include "thumbs/thumbnail/IBitmapAllocator.h"

class IPackedBitmapAbstraction;
class IRCAllocatorAbstraction;

class IRCBitmapAllocator : public IBitmapAllocator {
 public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  // A new, empty packed bitmap (count 0) whose block will come from `func`.
  virtual IPackedBitmapAbstraction* CreateWrapper(IRCAllocatorAbstraction* func) = 0;
};
