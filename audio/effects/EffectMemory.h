#pragma once
// The effect library's own blocks (sample FIFOs, channel buffers), counted
// under one allocation type of the typed allocator.

// A zeroed block, or null for 0 bytes or when memory runs out.
void* AllocEffectMemory(int bytes);
// `bytes` must be the size given to AllocEffectMemory; null does nothing.
void FreeEffectMemory(void* block, int bytes);
