#pragma once
// Arrays of fixed-size items kept back to back in a memory block: the item
// count is the block size divided by the item size, and an item's key is
// the 32-bit field at a fixed offset inside it.

#include "platform/base/WinTypes.h"

// Called with the address of the field of one item, its index and the
// caller's context; answering 0 stops the walk.
using ArrayItemCallback = int (*)(BYTE* field, DWORD index, void* context);

constexpr LONG kArrayNotFound = -1;

// Number of calls that answered non-zero.
DWORD ArrayForEach(BYTE* block, DWORD itemSize, DWORD fieldOffset, ArrayItemCallback callback, void* context);
// Last to first; returns the index reached, `stopped` tells whether a
// callback ended the walk.
LONG ArrayForEachReverse(BYTE* block, DWORD itemSize, DWORD fieldOffset, ArrayItemCallback callback, void* context,
                         bool* stopped);
// The callback may add or remove items through `*block`: the walk re-reads
// the block after each call and goes on at the same byte position.
DWORD ArrayForEachLive(BYTE** block, DWORD itemSize, DWORD fieldOffset, ArrayItemCallback callback, void* context);
// Byte offset of the first item whose key equals `key`, or kArrayNotFound.
LONG ArrayFind(const BYTE* block, DWORD itemSize, DWORD keyOffset, DWORD key);
// Number of keys replaced.
DWORD ArrayReplaceKey(BYTE* block, DWORD itemSize, DWORD keyOffset, DWORD oldKey, DWORD newKey);
// Removes every item with that key; the block may move.
BYTE* ArrayRemoveKey(BYTE* block, DWORD itemSize, DWORD keyOffset, DWORD key);
