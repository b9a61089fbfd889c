#pragma once
// Zero-filled pixel and work blocks. Null when the block cannot be had;
// callers report that instead of touching it.

#include <cstddef>

namespace seamjoin {

void* MemAllocZeroed(size_t bytes);
void MemFree(void* block);

}  // namespace seamjoin
