/*
 * Wraps the typed allocator and keeps one process-wide byte total, changed with interlocked
 * operations so that threads need no lock.
 */
#include "thumbs/thumbnail/ThumbnailMemory.h"

#include <climits>

#include "app/memory/TypedAlloc.h"
#include "platform/kernel/Synch.h"

namespace {

constexpr int kThumbnailMemoryMemoryType = 30;
LONG g_thumbnailBytes = 0;

}  // namespace

void* ThumbnailAlloc(unsigned size) {
  // The size is cast to int and LONG below; the bound keeps both from turning negative.
  if (size > static_cast<unsigned>(INT_MAX) - 64) return nullptr;
  void* block = TypedAlloc(static_cast<int>(size), kThumbnailMemoryMemoryType);
  if (block) InterlockedExchangeAdd(&g_thumbnailBytes, static_cast<LONG>(size));
  return block;
}

// `size` must equal the one given to ThumbnailAlloc, or the total drifts.
void ThumbnailFree(void* block, unsigned size) {
  if (!block) return;
  TypedFree(block, static_cast<int>(size), kThumbnailMemoryMemoryType);
  InterlockedExchangeAdd(&g_thumbnailBytes, -static_cast<LONG>(size));
}

LONG GetThumbnailMemoryUsed() { return InterlockedExchangeAdd(&g_thumbnailBytes, 0); }
