#pragma once
// The allocator of large, often exchanged buffers (audio blocks, decoded
// pictures, file buffers): zeroed memory, counted per buffer type so that the
// consumption of each kind can be seen. The "offset" types (8, 30, 31) get
// addresses 8 bytes past a 16-byte boundary.

#include <cstdint>

constexpr int kTypedAllocTypes = 41;

// Zeroed memory of `bytes`, counted under `type` (0-40), or null.
void* TypedAlloc(int bytes, int type);
// `bytes` and `type` must be those given to TypedAlloc for `block`.
void TypedFree(void* block, int bytes, int type);

// Bytes (each block with its 24 bytes of reserve) held under `type`; 0 for a
// type out of range.
int32_t GetTypedAllocCount(int type);

// Reports an internal error of the program as a log entry ("Sorry, Internal
// Error!" with text, source file and line); returns IDOK.
int ShowInternalError(const char* text, const char* file, int line);
