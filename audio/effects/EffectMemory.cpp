/*
 * Gives the typed allocator the same type on both calls, so a block is freed under the type it was
 * made with.
 */
#include "audio/effects/EffectMemory.h"

#include "app/memory/TypedAlloc.h"

namespace {
constexpr int kEffectAllocType = 37;
}

void* AllocEffectMemory(int bytes) { return bytes > 0 ? TypedAlloc(bytes, kEffectAllocType) : nullptr; }

void FreeEffectMemory(void* block, int bytes) {
  if (block) TypedFree(block, bytes, kEffectAllocType);
}
