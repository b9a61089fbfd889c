/*
 * Takes three blocks, two moveable and one fixed, through GlobalAlloc, locking, unlocking and
 * GlobalFree, and checks the answer at each step, up to those given for a handle that is already
 * freed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel/Kernel.h"

namespace {

TEST(GlobalMemory, BlocksAreLockedCountedSizedAndFreed) {
  struct Case {
    const char* what;
    UINT flags;
    SIZE_T size;
    bool handleIsAddress;
  } cases[] = {
      {"moveable, zeroed", GHND, 1328, false},
      {"fixed, zeroed", GPTR, 64, true},
      {"empty moveable", GMEM_MOVEABLE, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HGLOBAL block = GlobalAlloc(c.flags, c.size);
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalSize(block), c.size);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes == block, c.handleIsAddress);
    EXPECT_EQ(GlobalHandle(bytes), block);
    for (SIZE_T i = 0; i < c.size; ++i) ASSERT_EQ(bytes[i], 0) << "zero-initialised at " << i;
    EXPECT_EQ(GlobalLock(block), bytes) << "blocks never move";
    EXPECT_TRUE(GlobalUnlock(block)) << "one lock left";
    // The second GlobalLock made the count two, so this unlock is the one that reaches zero. It
    // returns FALSE although it succeeded; only GetLastError tells it from the unlock too many
    // that follows. The fixed block counts its locks in the same way.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR)) << "the last lock is gone";
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block) << "a freed handle is refused";
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
  }
}

}  // namespace
