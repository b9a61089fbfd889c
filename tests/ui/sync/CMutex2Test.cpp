/*
 * Checks that the mutex counts nested locks of one thread, reports its owner, and refuses both
 * locking and unlocking from another thread while it is held.
 */
#include "ui/sync/CMutex2.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/kernel/Threads.h"

namespace {

TEST(CMutex2Test, NestedLocksKeepTheOwnerUntilTheLastUnlock) {
  CMutex2 mutex;
  EXPECT_EQ(mutex.GetOwner(), 0u);
  ASSERT_TRUE(mutex.Lock());
  ASSERT_TRUE(mutex.Lock(0));
  EXPECT_EQ(mutex.GetOwner(), GetCurrentThreadId());
  EXPECT_EQ(mutex.GetLockCount(), 2);
  EXPECT_TRUE(mutex.Unlock());
  EXPECT_EQ(mutex.GetOwner(), GetCurrentThreadId()) << "one lock is still held";
  EXPECT_TRUE(mutex.Unlock());
  EXPECT_EQ(mutex.GetOwner(), 0u);
  EXPECT_EQ(mutex.GetLockCount(), 0);
  // A surplus unlock must fail and leave the count at 0, not at -1.
  EXPECT_FALSE(mutex.Unlock()) << "nothing left to release";
  EXPECT_EQ(mutex.GetLockCount(), 0);
}

TEST(CMutex2Test, AnotherThreadNeitherGetsNorReleasesAHeldMutex) {
  CMutex2 mutex;
  ASSERT_TRUE(mutex.Lock());
  // Both start as TRUE, so a FALSE can only come from the calls in the other thread.
  BOOL lockedThere = TRUE;
  BOOL releasedThere = TRUE;
  std::thread other([&] {
    // A timeout of 0 returns at once; waiting here would deadlock with join.
    lockedThere = mutex.Lock(0);
    releasedThere = mutex.Unlock();
  });
  other.join();
  EXPECT_FALSE(lockedThere);
  EXPECT_FALSE(releasedThere);
  EXPECT_EQ(mutex.GetOwner(), GetCurrentThreadId());
  EXPECT_EQ(mutex.GetLockCount(), 1);
  EXPECT_TRUE(mutex.Unlock());

  std::thread later([&] {
    lockedThere = mutex.Lock(0);
    if (lockedThere) mutex.Unlock();
  });
  later.join();
  EXPECT_TRUE(lockedThere) << "free again once the holder let go";
}

}  // namespace
