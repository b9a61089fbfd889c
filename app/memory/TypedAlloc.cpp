#include "app/memory/TypedAlloc.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kernel/Errors.h"

namespace {

constexpr int kReserve = 24;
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
  const size_t padded = static_cast<size_t>(bytes) + kReserve;
  auto* block = static_cast<unsigned char*>(std::calloc(1, padded));
  if (!block) {
    char text[96];
    std::snprintf(text, sizeof text, "No global memory in MyAllocGlobalPtr\nfor type %d\n", type);
    OutputDebugString(text);
    return nullptr;
  }
  unsigned char* result = block;
  if (IsOffsetType(type)) {
    const unsigned m = static_cast<unsigned>(reinterpret_cast<uintptr_t>(block) % 16);
    const unsigned shift = m < 8 ? 8 - m : 24 - m;
    result = block + shift;
    result[-1] = static_cast<unsigned char>(shift);
  }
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
    if (IsOffsetType(type)) start -= start[-1];
    std::free(start);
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
