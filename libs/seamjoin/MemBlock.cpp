/*
 * Wraps calloc and free; a zero-byte request still allocates one byte.
 */
#include "libs/seamjoin/MemBlock.h"

#include <cstdlib>

namespace seamjoin {

void* MemAllocZeroed(size_t bytes) { return std::calloc(bytes ? bytes : 1, 1); }

void MemFree(void* block) { std::free(block); }

}  // namespace seamjoin
