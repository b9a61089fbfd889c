#pragma once
// The working image's bitmap allocator: packed bitmaps whose blocks come
// from one memory function, which it holds a reference to.

#include "thumbs/thumbnail/IRCBitmapAllocator.h"

class CZTBitmapAllocator : public IRCBitmapAllocator {
 public:
  explicit CZTBitmapAllocator(IRCAllocatorAbstraction* func);
  ~CZTBitmapAllocator() override;
  CZTBitmapAllocator(const CZTBitmapAllocator&) = delete;
  CZTBitmapAllocator& operator=(const CZTBitmapAllocator&) = delete;

  // 1 with a bitmap of `size` and one reference for the caller; else 0 and
  // `*out` null.
  BOOL Allocate(IBitmapAbstraction** out, const SIZE* size) override;
  LONG AddRef() override;
  LONG Release() override;
  IPackedBitmapAbstraction* CreateWrapper(IRCAllocatorAbstraction* func) override;

 private:
  LONG m_refs = 0;
  IRCAllocatorAbstraction* m_func;
};
