#include "platform/kernel/HeapMemory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/base/WinError.h"

namespace {

// Released regions kept for the next request of the same page count: the
// thumbnail workers decode one photo after another into pictures of one
// size, and mapping fresh pages for each cost more in page faults and in
// the address-space lock they all share than the decoding around it.
// Bounded, and offered back to the system (MADV_FREE) for any time it
// needs the memory meanwhile.
constexpr SIZE_T kPageBytes = 4096;
constexpr SIZE_T kKeptRegionBytes = SIZE_T{8} << 20;
constexpr SIZE_T kKeptBytes = SIZE_T{32} << 20;

SIZE_T WholePages(SIZE_T bytes) { return (bytes + kPageBytes - 1) / kPageBytes * kPageBytes; }

struct Regions {
  std::mutex mutex;
  std::map<uintptr_t, SIZE_T> bySize;  // start address -> bytes asked for
  std::multimap<SIZE_T, void*> kept;   // mapped length -> released region
  SIZE_T keptBytes = 0;
};
Regions& TheRegions() {
  static Regions* regions = new Regions();  // pages may be released by any thread until the process ends
  return *regions;
}

// Any non-null value: the one heap is the C allocator.
HANDLE const kProcessHeap = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x150000));

}  // namespace

HANDLE GetProcessHeap() { return kProcessHeap; }

LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes) {
  if (heap != kProcessHeap) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  void* block = (flags & HEAP_ZERO_MEMORY) ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
  if (!block) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return block;
}

BOOL HeapFree(HANDLE heap, DWORD, LPVOID block) {
  if (heap != kProcessHeap) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::free(block);
  return TRUE;
}

LPVOID VirtualAlloc(LPVOID address, SIZE_T bytes, DWORD type, DWORD protect) {
  if (address || bytes == 0 || !(type & MEM_COMMIT) || protect != PAGE_READWRITE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const SIZE_T length = WholePages(bytes);
  Regions& regions = TheRegions();
  {
    std::unique_lock guard(regions.mutex);
    const auto kept = regions.kept.find(length);
    if (kept != regions.kept.end()) {
      void* pages = kept->second;
      regions.kept.erase(kept);
      regions.keptBytes -= length;
      regions.bySize[reinterpret_cast<uintptr_t>(pages)] = bytes;
      guard.unlock();
      std::memset(pages, 0, length);
      return pages;
    }
  }
  void* pages = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::lock_guard guard(regions.mutex);
  regions.bySize[reinterpret_cast<uintptr_t>(pages)] = bytes;
  return pages;
}

BOOL VirtualFree(LPVOID address, SIZE_T bytes, DWORD freeType) {
  if (freeType != MEM_RELEASE || bytes != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Regions& regions = TheRegions();
  SIZE_T length = 0;
  bool keep = false;
  {
    std::lock_guard guard(regions.mutex);
    auto it = regions.bySize.find(reinterpret_cast<uintptr_t>(address));
    if (it == regions.bySize.end()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    length = WholePages(it->second);
    regions.bySize.erase(it);
    // The room is taken at once; the region itself is offered to others
    // only after the system was told it may drop the pages, outside the
    // lock, so that no new owner's bytes can be dropped.
    keep = length <= kKeptRegionBytes && regions.keptBytes + length <= kKeptBytes;
    if (keep) regions.keptBytes += length;
  }
  if (!keep) {
    munmap(address, length);
    return TRUE;
  }
  madvise(address, length, MADV_FREE);
  std::lock_guard guard(regions.mutex);
  regions.kept.emplace(length, address);
  return TRUE;
}

SIZE_T VirtualQuery(LPCVOID address, MEMORY_BASIC_INFORMATION* info, SIZE_T size) {
  if (!info || size < sizeof *info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  *info = MEMORY_BASIC_INFORMATION{};
  info->BaseAddress = const_cast<LPVOID>(address);
  info->State = MEM_FREE;
  const auto at = reinterpret_cast<uintptr_t>(address);
  Regions& regions = TheRegions();
  std::lock_guard guard(regions.mutex);
  auto it = regions.bySize.upper_bound(at);
  if (it != regions.bySize.begin()) {
    --it;
    if (at < it->first + it->second) {
      info->BaseAddress = info->AllocationBase = reinterpret_cast<PVOID>(it->first);
      info->AllocationProtect = info->Protect = PAGE_READWRITE;
      info->RegionSize = it->second;
      info->State = MEM_COMMIT;
      info->Type = MEM_PRIVATE;
    }
  }
  return sizeof *info;
}
