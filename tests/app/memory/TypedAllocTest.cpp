// Typed allocations are zeroed, counted per type with their reserve, and the
// offset types sit 8 bytes past a 16-byte boundary.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/memory/TypedAlloc.h"
#include "platform/kernel/HeapMemory.h"

namespace {

TEST(TypedAllocTest, BlocksAreZeroedCountedAndAlignedByType) {
  struct Case {
    int type;
    int bytes;
    bool offsetType;
  };
  const Case cases[] = {{19, 100, false}, {30, 44, true}, {31, 1, true}, {8, 70000, true}, {7, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const int32_t before = GetTypedAllocCount(c.type);
    auto* block = static_cast<unsigned char*>(TypedAlloc(c.bytes, c.type));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetTypedAllocCount(c.type), before + c.bytes + 24);
    for (int i = 0; i < c.bytes; ++i) ASSERT_EQ(block[i], 0) << i;
    if (c.offsetType) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 8u);
    }
    TypedFree(block, c.bytes, c.type);
    EXPECT_EQ(GetTypedAllocCount(c.type), before);
  }
}

TEST(TypedAllocTest, WrongArgumentsAreRefusedWithoutCrashing) {
  EXPECT_EQ(TypedAlloc(-1, 5), nullptr);
  EXPECT_EQ(GetTypedAllocCount(5), 0);
  // A type out of range is handed out but not counted.
  void* block = TypedAlloc(16, 41);
  ASSERT_NE(block, nullptr);
  TypedFree(block, 16, 41);
  EXPECT_EQ(GetTypedAllocCount(41), 0);
  // A null block lowers the count all the same, as callers rely on.
  TypedFree(nullptr, 10, 6);
  EXPECT_EQ(GetTypedAllocCount(6), -34);
  TypedFree(nullptr, -3, 6);
  EXPECT_EQ(GetTypedAllocCount(6), -34);
}

bool IsMapped(const void* address) {
  MEMORY_BASIC_INFORMATION info;
  return VirtualQuery(address, &info, sizeof info) == sizeof info && info.State == MEM_COMMIT;
}

TEST(TypedAllocTest, LargeBlocksGetWholePagesFromThePaddedThresholdOn) {
  struct Case {
    int bytes;
    int type;
    bool pages;
  };
  // The threshold counts the 24 bytes of reserve: 57,575 + 24 = 57,599.
  const Case cases[] = {{57575, 19, false}, {57576, 19, true}, {57576, 30, true}, {1000, 8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    SCOPED_TRACE(c.type);
    const int32_t before = GetTypedAllocCount(c.type);
    auto* block = static_cast<unsigned char*>(TypedAlloc(c.bytes, c.type));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(IsMapped(block), c.pages);
    if (c.type == 8 || c.type == 30) {
      const unsigned shift = block[-1];
      // Pages start on a boundary; heap blocks are at least 8-byte aligned.
      if (c.pages)
        EXPECT_EQ(shift, 8u);
      else
        EXPECT_TRUE(shift == 8 || shift == 16) << shift;
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 8u);
    }
    block[c.bytes - 1] = 1;
    TypedFree(block, c.bytes, c.type);
    EXPECT_FALSE(IsMapped(block));
    EXPECT_EQ(GetTypedAllocCount(c.type), before);
  }
}

}  // namespace
