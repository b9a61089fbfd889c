#pragma once
// The process heap and committed pages, for code that picks between small
// heap blocks and whole pages by size. There is one process heap (the C
// allocator); pages come from anonymous mappings, zeroed like committed
// memory, and go back to the system when released (a few tens of megabytes
// of them kept for the next requests of their size). Only reserve-and-commit
// in one call is offered, and VirtualQuery knows only the regions mapped
// here.

#include "platform/base/WinTypes.h"

constexpr DWORD HEAP_ZERO_MEMORY = 0x00000008;
constexpr DWORD MEM_COMMIT = 0x00001000;
constexpr DWORD MEM_RESERVE = 0x00002000;
constexpr DWORD MEM_RELEASE = 0x00008000;
constexpr DWORD MEM_FREE = 0x00010000;
constexpr DWORD MEM_PRIVATE = 0x00020000;
constexpr DWORD PAGE_READWRITE = 0x04;

struct MEMORY_BASIC_INFORMATION {
  PVOID BaseAddress;
  PVOID AllocationBase;
  DWORD AllocationProtect;
  SIZE_T RegionSize;
  DWORD State;
  DWORD Protect;
  DWORD Type;
};

HANDLE GetProcessHeap();
// Null with ERROR_NOT_ENOUGH_MEMORY when the block cannot be had.
LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block);

// Committed read/write pages (`type` must hold MEM_COMMIT, the address be
// null); null with ERROR_INVALID_PARAMETER or ERROR_NOT_ENOUGH_MEMORY.
LPVOID VirtualAlloc(LPVOID address, SIZE_T bytes, DWORD type, DWORD protect);
// MEM_RELEASE of a whole region (size 0) from VirtualAlloc.
BOOL VirtualFree(LPVOID address, SIZE_T bytes, DWORD freeType);
// State MEM_COMMIT for an address inside a region of VirtualAlloc, else
// MEM_FREE; the size of the record filled.
SIZE_T VirtualQuery(LPCVOID address, MEMORY_BASIC_INFORMATION* info, SIZE_T size);
