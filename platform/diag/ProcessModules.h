#pragma once
// The modules mapped into the process, from /proc/self/maps, and the symbol
// nearest an address. Both work without allocating, so that a fault report
// can use them.

#include <cstddef>

#include "platform/base/WinTypes.h"

namespace platform {

struct ModuleRange {
  DWORD64 base;      // lowest mapped address of the file
  DWORD64 size;      // up to the end of its highest mapping
  char path[260];    // Linux path of the file
};

// Fills at most `max` entries, in address order; returns the number found.
int SnapshotModules(ModuleRange* modules, int max);

// The file one of whose mappings holds `address` (each mapping on its own:
// a file mapped twice, far apart, holds nothing between its mappings).
// False when no file is mapped there.
bool FindMappedFile(DWORD64 address, char* path, std::size_t size);

// The loaded file that maps `address` within one of its loadable segments
// (a segment reaches over the larger of its file size and its memory size,
// so zero-filled data after the file's bytes belongs to it). `segment`
// counts the file's loadable segments from 1; `offset` is the address's
// distance from the segment's start. False when no loaded file maps it.
bool FindModuleSegment(DWORD64 address, char* path, std::size_t size, int& segment, DWORD64& offset);

// The module, symbol and offset of a code address, written into `text`
// as "module!symbol+0x12" (or "module+0x1234" without a symbol). False
// when the address lies in no loaded file.
bool DescribeCodeAddress(DWORD64 address, char* text, std::size_t size);

}  // namespace platform
