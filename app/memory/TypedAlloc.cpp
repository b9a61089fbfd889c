/*
 * Hands out zeroed blocks from the process heap or, for large ones, as whole pages, and keeps a
 * running byte count for each type. No size or type is stored with a block, so TypedFree works out
 * from its arguments where the block came from and whether its address was shifted. Wrong
 * arguments there would release it the wrong way.
 */
#include "app/memory/TypedAlloc.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/kernel/Errors.h"
#include "platform/kernel/HeapMemory.h"

namespace {

constexpr int kReserve = 24;
// Blocks from here on get whole pages, returned to the system when freed.
constexpr size_t kPageThreshold = 57600;
// Interlocked counters: an update is never lost, though the totals are only
// statistics.
std::atomic<int32_t> g_counts[kTypedAllocTypes];

bool IsOffsetType(int type) { return type == 8 || type == 30 || type == 31; }

void Report(const char* format, int type, int line) {
  char text[96];
  std::snprintf(text, sizeof text, format, type);
  ShowInternalError(text, __FILE__, line);
}

}  // namespace

void* TypedAlloc(int bytes, int type) {
  if (bytes < 0) {
    Report("Negative memory allocation in type %d!", type, __LINE__);
    return nullptr;
  }
  // Widened before the addition, so even the largest int cannot overflow. Zero bytes still give a
  // block of 24.
  const size_t padded = static_cast<size_t>(bytes) + kReserve;
  auto* block = static_cast<unsigned char*>(padded < kPageThreshold
                                                ? HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, padded)
                                                : VirtualAlloc(nullptr, padded, MEM_COMMIT, PAGE_READWRITE));
  if (!block) {
    char text[96];
    std::snprintf(text, sizeof text, "No global memory in MyAllocGlobalPtr\nfor type %d\n", type);
    OutputDebugString(text);
    return nullptr;
  }
  unsigned char* result = block;
  if (IsOffsetType(type)) {
    const unsigned m = static_cast<unsigned>(reinterpret_cast<uintptr_t>(block) % 16);
    // The shift is 1 to 16, so it fits the reserve and leaves room for the byte in front. A
    // remainder of 0 gives 8, and 8 gives 16; both end at 8 past the boundary.
    const unsigned shift = m < 8 ? 8 - m : 24 - m;
    result = block + shift;
    result[-1] = static_cast<unsigned char>(shift);
  }
  // A bad type is reported but the block is still returned, just not counted.
  if (type < 0 || type >= kTypedAllocTypes)
    ShowInternalError("Bad MemType", __FILE__, __LINE__);
  else
    g_counts[type].fetch_add(static_cast<int32_t>(padded));
  return result;
}

void TypedFree(void* block, int bytes, int type) {
  if (bytes < 0) {
    Report("Negative memorydeallocation in type %d!", type, __LINE__);
    return;
  }
  if (!block) {
    Report("Memory NULL deallocation in type %d!", type, __LINE__);
  } else {
    auto* start = static_cast<unsigned char*>(block);
    // Reads back the shift stored just before the block, so callers must not write in front of it.
    if (IsOffsetType(type)) start -= start[-1];
    // Has to be the same test as in TypedAlloc: 57575 bytes come from the heap, 57576 from pages.
    if (static_cast<size_t>(bytes) + kReserve < kPageThreshold)
      HeapFree(GetProcessHeap(), 0, start);
    else
      VirtualFree(start, 0, MEM_RELEASE);
  }
  if (type < 0 || type >= kTypedAllocTypes)
    ShowInternalError("Bad MemType", __FILE__, __LINE__);
  else
    g_counts[type].fetch_sub(bytes + kReserve);
}

int32_t GetTypedAllocCount(int type) {
  return type >= 0 && type < kTypedAllocTypes ? g_counts[type].load() : 0;
}

int ShowInternalError(const char* text, const char* file, int line) {
  char message[512];
  std::snprintf(message, sizeof message, "Sorry, Internal Error!\n %s\nFile: %s\nLine: %d\n", text ? text : "",
                file ? file : "", line);
  OutputDebugString(message);
  return 1;
}
