// Typed allocations are zeroed, counted per type with their reserve, and the
// offset types sit 8 bytes past a 16-byte boundary.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/memory/TypedAlloc.h"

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

}  // namespace
