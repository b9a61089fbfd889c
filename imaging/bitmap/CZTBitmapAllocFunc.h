#pragma once
// The working image's memory function: zeroed blocks of the typed allocator
// under memory type 31.

#include "thumbs/thumbnail/IRCAllocatorAbstraction.h"

class CZTBitmapAllocFunc : public IRCAllocatorAbstraction {
 public:
  void* Alloc(unsigned size) override;
  void Free(void* block, unsigned size) override;
  LONG AddRef() override;
  LONG Release() override;

 private:
  LONG m_refs = 0;
};
