// The process heap and committed pages: zeroed memory, pages known to
// VirtualQuery until released, and the calls this layer refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinError.h"
#include "platform/kernel/HeapMemory.h"

namespace {

bool IsMapped(const void* address) {
  MEMORY_BASIC_INFORMATION info;
  return VirtualQuery(address, &info, sizeof info) == sizeof info && info.State == MEM_COMMIT;
}

TEST(HeapMemoryTest, HeapBlocksAreZeroedOnRequestAndNotPages) {
  auto* block = static_cast<unsigned char*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, 1000));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(block[i], 0) << i;
  EXPECT_FALSE(IsMapped(block));
  EXPECT_TRUE(HeapFree(GetProcessHeap(), 0, block));
}

TEST(HeapMemoryTest, CommittedPagesAreZeroedKnownAndReleased) {
  const SIZE_T bytes = 70000;
  auto* pages = static_cast<unsigned char*>(VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  ASSERT_NE(pages, nullptr);
  for (SIZE_T i = 0; i < bytes; i += 997) ASSERT_EQ(pages[i], 0) << i;
  std::memset(pages, 0x5A, bytes);
  MEMORY_BASIC_INFORMATION info;
  ASSERT_EQ(VirtualQuery(pages + bytes - 1, &info, sizeof info), sizeof info);
  EXPECT_EQ(info.State, MEM_COMMIT);
  EXPECT_EQ(info.AllocationBase, pages);
  EXPECT_EQ(info.RegionSize, bytes);
  EXPECT_TRUE(VirtualFree(pages, 0, MEM_RELEASE));
  EXPECT_FALSE(IsMapped(pages));
  // A second release of the same region is refused, not a crash.
  EXPECT_FALSE(VirtualFree(pages, 0, MEM_RELEASE));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
}

// Whether the process still maps `address`, as the kernel lists it.
bool KernelMaps(const void* address) {
  std::ifstream maps("/proc/self/maps");
  const auto at = reinterpret_cast<uintptr_t>(address);
  for (std::string line; std::getline(maps, line);) {
    unsigned long long start = 0, end = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx", &start, &end) == 2 && at >= start && at < end) return true;
  }
  return false;
}

// A decoder that asks for pictures of one size one after another gets the
// pages it released back, cleared as fresh ones are; only a bounded share
// of what is released stays mapped.
TEST(HeapMemoryTest, ReleasedPagesComeBackClearedAndOnlyABoundedShareIsKept) {
  const SIZE_T bytes = 70000;
  auto* first = static_cast<unsigned char*>(VirtualAlloc(nullptr, bytes, MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(first, nullptr);
  std::memset(first, 0x5A, bytes);
  ASSERT_TRUE(VirtualFree(first, 0, MEM_RELEASE));
  // One byte less is the same number of pages.
  auto* again = static_cast<unsigned char*>(VirtualAlloc(nullptr, bytes - 1, MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again, first) << "the released pages were not taken again";
  for (SIZE_T i = 0; i < bytes - 1; ++i) ASSERT_EQ(again[i], 0) << i;
  MEMORY_BASIC_INFORMATION info;
  ASSERT_EQ(VirtualQuery(again, &info, sizeof info), sizeof info);
  EXPECT_EQ(info.RegionSize, bytes - 1);
  EXPECT_TRUE(VirtualFree(again, 0, MEM_RELEASE));

  std::vector<void*> regions;
  for (int i = 0; i < 64; ++i) {
    regions.push_back(VirtualAlloc(nullptr, SIZE_T{1} << 20, MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(regions.back(), nullptr);
  }
  for (void* region : regions) ASSERT_TRUE(VirtualFree(region, 0, MEM_RELEASE));
  int stillMapped = 0;
  for (void* region : regions) stillMapped += KernelMaps(region);
  EXPECT_LE(stillMapped, 32) << "released megabytes kept mapped";
  EXPECT_GT(stillMapped, 0);
}

TEST(HeapMemoryTest, UnsupportedCallsAreRefused) {
  int local = 0;
  struct Case {
    const char* what;
    LPVOID address;
    SIZE_T bytes;
    DWORD type;
    DWORD protect;
  };
  const Case cases[] = {
      {"fixed address", &local, 4096, MEM_COMMIT, PAGE_READWRITE},
      {"reserve only", nullptr, 4096, MEM_RESERVE, PAGE_READWRITE},
      {"no bytes", nullptr, 0, MEM_COMMIT, PAGE_READWRITE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(VirtualAlloc(c.address, c.bytes, c.type, c.protect), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  EXPECT_FALSE(VirtualFree(&local, 4096, MEM_RELEASE));
}

}  // namespace
