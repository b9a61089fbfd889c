#include "gfx/dib/HeapBlock.h"

#include <cstdlib>

void* AllocIfNonZero(size_t size) { return size == 0 ? nullptr : std::malloc(size); }

void FreeIfNotNull(void* block) {
  if (block) std::free(block);
}
