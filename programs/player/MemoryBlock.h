#pragma once
// Growable memory blocks of the player. The caller holds a pointer to the
// data; 16 bytes in front of it form the header. The capacity is the size
// plus the header rounded up to whole 4 KiB pages, so that small growth
// keeps the block where it is.
//
// The blocks live on the ordinary heap: the header's handle field holds
// the capacity in bytes, since there is no movable-memory handle to keep.

#include <memory>

#include "platform/base/WinTypes.h"

struct MemoryBlockHeader {
  DWORD reserved;
  DWORD mark;    // low byte 1 once the contents have been enciphered
  DWORD handle;  // capacity in bytes, header included
  DWORD size;    // data bytes in use
};

constexpr DWORD kBlockHeaderBytes = 16;
constexpr DWORD kBlockPageBytes = 4096;
// Larger sizes are refused before the rounding, so that size + header +
// page never wraps a 32-bit value and BlockSize stays a positive LONG.
constexpr DWORD kMaxBlockSize = 0x7FFFE000u;

// Codes of the operations that take the address of a block pointer.
constexpr DWORD kBlockBadArgument = 87;
constexpr DWORD kBlockResizeFailed = 13;

BYTE* BlockAlloc(DWORD size);
void BlockFree(BYTE* block);
void BlockFreeRef(BYTE** block);
// -1 for a missing block.
LONG BlockSize(const BYTE* block);
DWORD BlockCapacity(const BYTE* block);
MemoryBlockHeader* BlockHeaderOf(BYTE* block);
// The same data pointer while the new size still fits the pages already
// held, else a moved one; null (the old block still valid) when the size is
// refused or memory is short.
BYTE* BlockResize(BYTE* block, DWORD newSize);
// Position -1 appends; a null source inserts zero bytes.
DWORD BlockInsert(BYTE** block, LONG position, const void* source, DWORD count);
// With `removed`, the removed bytes come back as a new block.
DWORD BlockRemove(BYTE** block, DWORD position, DWORD count, BYTE** removed);
BYTE* BlockDuplicate(const void* source, DWORD offset, DWORD count);
void CopyBytes(const void* source, void* destination, DWORD count);
void MoveBytes(void* destination, const void* source, DWORD count);
void ZeroBytes(void* destination, DWORD count);

// Zero-filled scratch space for UTF-16 text: capacity = bytes + 31 rounded
// up to 4 KiB, the header at the start of the allocation.
BYTE* TextBufferAlloc(DWORD bytes);
void TextBufferFree(BYTE* buffer);

struct BlockDeleter {
  void operator()(BYTE* block) const { BlockFree(block); }
};
using BlockPtr = std::unique_ptr<BYTE, BlockDeleter>;
