#pragma once
// The thumbnail loader's bitmap allocator: its bitmaps can hand their
// blocks over.

#include "imaging/bitmap/CZTBitmapAllocator.h"

class CThumbnailImportAllocator : public CZTBitmapAllocator {
 public:
  using CZTBitmapAllocator::CZTBitmapAllocator;
  IPackedBitmapAbstraction* CreateWrapper(IRCAllocatorAbstraction* func) override;
};
