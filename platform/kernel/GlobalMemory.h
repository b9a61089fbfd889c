#pragma once
// Global memory blocks, as the clipboard and the code that fills it use
// them: a handle that stands for a block, locked to reach its bytes. Blocks
// never move here; a moveable block's handle is still not its address.

#include "platform/base/WinTypes.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = GMEM_SHARE;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Null with ERROR_NOT_ENOUGH_MEMORY when the block cannot be had. A fixed
// block's handle is its address.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's first byte; null for an unknown handle.
LPVOID GlobalLock(HGLOBAL block);
// FALSE (with NO_ERROR) once the last lock is gone.
BOOL GlobalUnlock(HGLOBAL block);
// The size asked for; 0 for an unknown handle.
SIZE_T GlobalSize(HGLOBAL block);
// The handle of a block from its address (GlobalLock's result).
HGLOBAL GlobalHandle(LPCVOID address);
// Null on success, the handle itself on failure.
HGLOBAL GlobalFree(HGLOBAL block);
