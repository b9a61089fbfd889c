/*
 * Checks a blocking queue of fixed-size records: it grows when full and keeps the order written,
 * Get waits for a record, and destruction sends waiting readers away with FALSE. The threaded
 * tests act only once the queue counts a waiting reader.
 */
#include "foundation/threads/CMsgQueue.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/WaitUntil.h"

namespace {

struct Record {
  int value;
  char padding[44];
};

Record Make(int value) { return Record{value, {}}; }

}  // namespace

TEST(CMsgQueueTest, GrowsAndKeepsTheOrderWritten) {
  const struct {
    const char* what;
    int readsBeforeGrowth;
  } cases[] = {{"five records into a ring of two", 0}, {"a ring that wrapped and then grows", 1}};
  for (const auto& c : cases) {
    CMsgQueue queue(2, sizeof(Record));
    int next = 0, expected = 0;
    Record out{};
    for (int i = 0; i < 2; ++i) {
      Record record = Make(next++);
      queue.Put(&record);
    }
    // With one read first, value 0 leaves the ring and value 2 takes its slot, in front of value
    // 1. Growth then has to start from the oldest record; copying the slots as they lie would
    // return 2 before 1.
    for (int i = 0; i < c.readsBeforeGrowth; ++i) {
      ASSERT_TRUE(queue.Get(&out));
      EXPECT_EQ(out.value, expected++) << c.what;
    }
    while (next < 5 + c.readsBeforeGrowth) {
      Record record = Make(next++);
      ASSERT_TRUE(queue.Put(&record));
    }
    EXPECT_GT(queue.GetCapacity(), 2u) << c.what;
    while (expected < next) {
      ASSERT_TRUE(queue.Get(&out));
      EXPECT_EQ(out.value, expected++) << c.what;
    }
  }
}

TEST(CMsgQueueTest, GetWaitsForAPut) {
  CMsgQueue queue(128, sizeof(Record));
  std::atomic<bool> got{false};
  std::thread reader([&] {
    Record out{};
    got = queue.Get(&out) && out.value == 42;
  });
  EXPECT_TRUE(lumira::test::WaitUntil([&] { return queue.GetWaitingReaders() == 1; }));
  EXPECT_FALSE(got.load()) << "the reader waits in Get for the record";
  Record record = Make(42);
  queue.Put(&record);
  reader.join();
  EXPECT_TRUE(got.load());
  EXPECT_FALSE(queue.Get(nullptr));
}

TEST(CMsgQueueTest, DestructionReleasesWaitingReadersFirst) {
  auto queue = std::make_unique<CMsgQueue>(4, sizeof(Record));
  std::atomic<int> result{-1};
  // The reader gets a copy of the plain pointer, because reset changes the unique_ptr while this
  // thread is still inside Get.
  std::thread reader([&, q = queue.get()] {
    Record out{};
    result = q->Get(&out);
  });
  EXPECT_TRUE(lumira::test::WaitUntil([&] { return queue->GetWaitingReaders() == 1; }));
  queue.reset();
  reader.join();
  EXPECT_EQ(result.load(), FALSE);
}
