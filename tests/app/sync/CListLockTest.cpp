/*
 * Checks that a list lock lets readers in together, keeps writers alone and honours its timeouts.
 * Threads take the lock while events hold them at known points, so the first two tests know who is
 * inside when they try the next call. The last test drops the events and lets readers and writers
 * collide freely, counting overlaps.
 */
#include "app/sync/CListLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/kernel/Synch.h"

namespace {

// A manual-reset event the test owns.
struct Event {
  // Manual reset keeps the event signalled, so a single Set of a shared release event frees both
  // waiting readers.
  Event() : handle(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}
  ~Event() { CloseHandle(handle); }
  void Set() { SetEvent(handle); }
  void WaitFor() { WaitForSingleObject(handle, INFINITE); }
  HANDLE handle;
};

TEST(CListLockTest, ReadersShareAndAWriterWaitsForTheLastOne) {
  CListLock lock;
  Event firstIn, secondIn, release;
  auto reader = [&](Event& in) {
    ASSERT_TRUE(lock.LockRead(INFINITE));
    in.Set();
    release.WaitFor();
    lock.UnlockRead();
  };
  std::thread first(reader, std::ref(firstIn));
  firstIn.WaitFor();
  std::thread second(reader, std::ref(secondIn));
  secondIn.WaitFor();  // both inside at once

  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(lock.AcquireWriter(100));
  // Ten milliseconds less than the timeout, to allow for clock rounding.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
  EXPECT_TRUE(lock.LockRead(0)) << "the failed writer holds nothing";
  lock.UnlockRead();

  std::atomic<bool> writerIn{false};
  Event writerDone;
  std::thread writer([&] {
    if (lock.AcquireWriter(INFINITE)) {
      writerIn = true;
      writerDone.Set();
    }
  });
  release.Set();
  first.join();
  second.join();
  writerDone.WaitFor();
  writer.join();
  EXPECT_TRUE(writerIn);
}

TEST(CListLockTest, AReaderGivesUpWhileAWriterHoldsIt) {
  CListLock lock;
  Event writerIn, release;
  std::thread writer([&] {
    ASSERT_TRUE(lock.AcquireWriter(INFINITE));
    writerIn.Set();
    release.WaitFor();
    lock.ReleaseWriter();
  });
  writerIn.WaitFor();
  // Starts as TRUE, so the check below passes just when the timed-out call has really returned
  // FALSE.
  BOOL got = TRUE;
  std::thread reader([&] { got = lock.LockRead(50); });
  reader.join();
  EXPECT_FALSE(got);
  release.Set();
  writer.join();
  // With the writer joined, the lock must be free at once, hence a wait of zero.
  EXPECT_TRUE(lock.LockRead(0));
  lock.UnlockRead();
}

TEST(CListLockTest, WritersAreAloneUnderMixedLoad) {
  CListLock lock;
  std::atomic<int> readersInside{0};
  std::atomic<int> writersInside{0};
  std::atomic<int> violations{0};
  std::vector<std::thread> threads;
  for (int r = 0; r < 4; ++r) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        if (!lock.LockRead(INFINITE)) continue;
        ++readersInside;
        // Readers and writers both count themselves before they look at the other side, so an
        // overlap is noticed by at least one of them.
        if (writersInside != 0) ++violations;
        --readersInside;
        lock.UnlockRead();
      }
    });
  }
  for (int w = 0; w < 2; ++w) {
    threads.emplace_back([&] {
      for (int i = 0; i < 300; ++i) {
        if (!lock.AcquireWriter(INFINITE)) continue;
        if (++writersInside != 1 || readersInside != 0) ++violations;
        // Counted down before the lock is released; the other way round, the next holder could see
        // a leftover count and report a false violation.
        --writersInside;
        lock.ReleaseWriter();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(violations, 0);
}

}  // namespace
