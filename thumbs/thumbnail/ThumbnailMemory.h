#pragma once
// The counted thumbnail allocation: every thumbnail block comes from here,
// and the item model compares the byte count with its memory budget.

#include "platform/base/WinTypes.h"

// Zeroed memory of the typed allocator (memory type 30); null on failure,
// and then nothing is counted.
void* ThumbnailAlloc(unsigned size);
void ThumbnailFree(void* block, unsigned size);
LONG GetThumbnailMemoryUsed();
