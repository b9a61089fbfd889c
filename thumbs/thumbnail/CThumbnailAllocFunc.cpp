/*
 * Passes allocation on to the counted thumbnail memory and counts references with interlocked
 * operations, starting from zero; the Release that brings the count back to zero deletes the
 * object.
 */
#include "thumbs/thumbnail/CThumbnailAllocFunc.h"

#include "platform/kernel/Synch.h"
#include "thumbs/thumbnail/ThumbnailMemory.h"

void* CThumbnailAllocFunc::Alloc(unsigned size) { return ThumbnailAlloc(size); }

void CThumbnailAllocFunc::Free(void* block, unsigned size) { ThumbnailFree(block, size); }

LONG CThumbnailAllocFunc::AddRef() { return InterlockedIncrement(&m_refs); }

LONG CThumbnailAllocFunc::Release() {
  const LONG count = InterlockedDecrement(&m_refs);
  if (count == 0) delete this;
  return count;
}
