#pragma once
// The memory function of thumbnails: lets the working-image loader write
// its pixels straight into blocks that a thumbnail can adopt.

#include "thumbs/thumbnail/IRCAllocatorAbstraction.h"

class CThumbnailAllocFunc : public IRCAllocatorAbstraction {
 public:
  void* Alloc(unsigned size) override;
  void Free(void* block, unsigned size) override;
  LONG AddRef() override;
  LONG Release() override;

 private:
  LONG m_refs = 0;
};
