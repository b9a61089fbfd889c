/*
 * Hands out and takes back bitmap memory through the typed allocator under one memory type. The
 * count starts at zero, so the first holder must call AddRef before any Release.
 */
#include "imaging/bitmap/CZTBitmapAllocFunc.h"

#include <climits>

#include "app/memory/TypedAlloc.h"
#include "platform/kernel/Synch.h"

namespace {
constexpr int kMemoryType = 31;
}  // namespace

void* CZTBitmapAllocFunc::Alloc(unsigned size) {
  // The limit keeps the cast to int positive.
  if (size > static_cast<unsigned>(INT_MAX) - 64) return nullptr;
  return TypedAlloc(static_cast<int>(size), kMemoryType);
}

void CZTBitmapAllocFunc::Free(void* block, unsigned size) { TypedFree(block, static_cast<int>(size), kMemoryType); }

LONG CZTBitmapAllocFunc::AddRef() { return InterlockedIncrement(&m_refs); }

LONG CZTBitmapAllocFunc::Release() {
  const LONG count = InterlockedDecrement(&m_refs);
  if (count == 0) delete this;
  return count;
}
