#pragma once
// The runtime-heap blocks in which pictures keep their headers and pixels.

#include <cstddef>

// A block of `size` bytes on the runtime heap, or null for size 0 or when
// memory runs out.
void* AllocIfNonZero(size_t size);
void FreeIfNotNull(void* block);
