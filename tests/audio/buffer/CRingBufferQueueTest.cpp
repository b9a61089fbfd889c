// The growing byte queue: byte order through wraps and growth (with the
// placement of wrapped bytes), short reads, refusals, and a producer and a
// consumer thread.
#include "audio/buffer/CRingBufferQueue.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// The values are BYTEs, so a run that passes 255 goes on from 0; Sequence(10, 6) gives 10 to 15.
Bytes Sequence(BYTE first, int count) {
  Bytes bytes(count);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

// Read answers TRUE for a short read as well, so the return value alone would not reveal missing
// bytes. The buffer is therefore filled with 0xEE first, and whatever Read leaves untouched shows
// up in the caller's comparison.
Bytes ReadAll(CRingBufferQueue& queue, DWORD count) {
  Bytes out(count, 0xEE);
  EXPECT_TRUE(queue.Read(out.data(), count));
  return out;
}

TEST(CRingBufferQueue, InitAndRefusals) {
  CRingBufferQueue queue;
  const BYTE byte = 1;
  EXPECT_FALSE(queue.Write(&byte, 1)) << "an uninitialised queue refuses instead of doubling 0 forever";
  EXPECT_EQ(queue.GetFill(), 0u);
  EXPECT_FALSE(queue.Init(0));
  ASSERT_TRUE(queue.Init(44100));
  EXPECT_EQ(queue.GetCapacity(), 44100u);
  EXPECT_EQ(queue.GetFill(), 0u);
  // A byte is queued so that the next Init has something to drop; on an empty queue the later
  // check for a fill of 0 would prove nothing.
  ASSERT_TRUE(queue.Write(&byte, 1));
  ASSERT_TRUE(queue.Init(100));
  EXPECT_EQ(queue.GetCapacity(), 44100u) << "a second Init keeps the capacity";
  EXPECT_EQ(queue.GetFill(), 0u) << "and empties the queue";
  ASSERT_TRUE(queue.Init(50000));
  EXPECT_EQ(queue.GetCapacity(), 50000u) << "and grows when asked for more";

  // The queue has storage again at this point, so the refusals below come from the null pointer or
  // the zero count and not from a missing Init.
  EXPECT_FALSE(queue.Write(nullptr, 4));
  EXPECT_FALSE(queue.Write(&byte, 0));
  BYTE out = 0;
  EXPECT_FALSE(queue.Read(nullptr, 4));
  EXPECT_FALSE(queue.Read(&out, 0));
  EXPECT_FALSE(queue.Grow(0));
}

// Each case replays its steps on a fresh queue of 8 bytes next to a plain vector that models the
// unread bytes. The final offsets show where the data lies, and the last read shows that its order
// survived.
TEST(CRingBufferQueue, WrapsAndGrowsInOrder) {
  struct Step {
    char op;  // 'w' writes `count` new bytes, 'r' reads `count`
    DWORD count;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    // The state expected after the last step. While the data is wrapped, fill is capacity - read +
    // write: in the first case 8 - 4 + 3 = 7.
    DWORD capacity, read, write, fill;
  };
  // In the second case the 4 new bytes follow the moved ones at 12 to 15, so the write offset
  // reaches 16 and comes round to 0. In the last case 3 + 40 = 43 bytes need the capacity to go 8,
  // 16, 32, 64.
  const Case cases[] = {
      {"write 6, read 4, write 5: 2 bytes at the end, 3 at the start", {{'w', 6}, {'r', 4}, {'w', 5}}, 8, 4, 3, 7},
      {"wrapped data grows to 16: the 4 wrapped bytes move to 8 … 11",
       {{'w', 6}, {'r', 6}, {'w', 6}, {'w', 4}}, 16, 6, 0, 10},
      {"a full queue ending at the old end keeps writing after it", {{'w', 8}, {'w', 1}}, 16, 0, 9, 9},
      {"a full wrapped queue", {{'w', 4}, {'r', 4}, {'w', 8}, {'w', 2}}, 16, 4, 14, 10},
      {"a large write doubles until it fits", {{'w', 3}, {'w', 40}}, 64, 0, 43, 43},
  };
  for (const Case& c : cases) {
    CRingBufferQueue queue;
    ASSERT_TRUE(queue.Init(8));
    // The counter runs on across the write steps, so no two bytes of a case are equal (43 at the
    // most) and a swapped or repeated byte cannot pass unnoticed.
    BYTE next = 0;
    Bytes expected;
    for (const Step& step : c.steps) {
      if (step.op == 'w') {
        const Bytes data = Sequence(next, static_cast<int>(step.count));
        next = static_cast<BYTE>(next + step.count);
        ASSERT_TRUE(queue.Write(data.data(), step.count)) << c.what;
        expected.insert(expected.end(), data.begin(), data.end());
      } else {
        // A read step may not ask for more than is queued, because the iterators into the model
        // below would then pass its end.
        const Bytes got = ReadAll(queue, step.count);
        ASSERT_EQ(got, Bytes(expected.begin(), expected.begin() + step.count)) << c.what;
        expected.erase(expected.begin(), expected.begin() + step.count);
      }
    }
    // Capacity, offsets and fill have to be checked before the final ReadAll, which moves the read
    // offset and empties the queue.
    EXPECT_EQ(queue.GetCapacity(), c.capacity) << c.what;
    EXPECT_EQ(queue.GetReadOffset(), c.read) << c.what;
    EXPECT_EQ(queue.GetWriteOffset(), c.write) << c.what;
    EXPECT_EQ(queue.GetFill(), c.fill) << c.what;
    EXPECT_EQ(ReadAll(queue, c.fill), expected) << c.what << ": the bytes come out in order";
  }
}

TEST(CRingBufferQueue, GrowthPlacesWrappedBytesAfterTheOldEnd) {
  CRingBufferQueue queue;
  ASSERT_TRUE(queue.Init(8));
  const Bytes first = Sequence(0, 6);
  // Writing and reading 6 bytes leaves the queue empty but moves both offsets to 6, which makes
  // the next write of 6 wrap.
  queue.Write(first.data(), 6);
  ReadAll(queue, 6);
  const Bytes wrapped = Sequence(10, 6);
  queue.Write(wrapped.data(), 6);  // offsets 6, 7, then 0 … 3
  const Bytes more = Sequence(20, 4);
  queue.Write(more.data(), 4);
  // The pointer is fetched after the write that grows the queue, so that it refers to the storage
  // of 16 bytes and not to the earlier one of 8.
  const BYTE* storage = queue.GetStorage();
  // The range starts at the read offset: the six older bytes lie at 6 to 11 without a gap, and the
  // four new ones follow at 12 to 15.
  EXPECT_EQ(Bytes(storage + 6, storage + 16), (Bytes{10, 11, 12, 13, 14, 15, 20, 21, 22, 23}));
}

TEST(CRingBufferQueue, ShortReadCopiesWhatIsQueued) {
  CRingBufferQueue queue;
  ASSERT_TRUE(queue.Init(16));
  const Bytes three{7, 8, 9};
  queue.Write(three.data(), 3);
  Bytes out(10, 0xEE);
  EXPECT_TRUE(queue.Read(out.data(), 10));
  EXPECT_EQ(out, (Bytes{7, 8, 9, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(queue.GetFill(), 0u);
  // Since TRUE does not say how much was copied, a caller that needs the exact amount has to ask
  // GetFill before reading, as the consumer loop in the next test does.
  EXPECT_TRUE(queue.Read(out.data(), 10)) << "an empty queue still answers TRUE";
}

TEST(CRingBufferQueue, ProducerAndConsumerKeepTheStream) {
  CRingBufferQueue queue;
  ASSERT_TRUE(queue.Init(64));
  constexpr int kTotal = 200000;
  std::thread producer([&] {
    BYTE value = 0;
    for (int written = 0; written < kTotal;) {
      // Block sizes vary between 1 and 97. After 378 bytes the block is 1 + 378 % 97 = 88, more
      // than the initial 64, so the queue has to grow during the run. The second term cuts the
      // last block to the exact total.
      const int n = std::min(1 + written % 97, kTotal - written);
      Bytes block(n);
      for (BYTE& b : block) b = value++;
      ASSERT_TRUE(queue.Write(block.data(), n));
      written += n;
    }
  });
  BYTE expected = 0;
  int received = 0;
  bool inOrder = true;
  while (received < kTotal) {
    // Only this thread removes bytes, so the fill can rise but not drop between this call and the
    // Read. Asking for no more than this amount gives a full block; a short read would leave zeros
    // in it that are counted as received.
    const DWORD available = queue.GetFill();
    if (available == 0) {
      std::this_thread::yield();
      continue;
    }
    Bytes block(std::min<DWORD>(available, 50));
    queue.Read(block.data(), static_cast<DWORD>(block.size()));
    // Both counters are BYTEs and wrap at 256 together. After the first mismatch the && stops
    // comparing, but the loop still drains the queue to the full total.
    for (BYTE b : block) inOrder = inOrder && b == expected++;
    received += static_cast<int>(block.size());
  }
  producer.join();
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(queue.GetFill(), 0u);
}

}  // namespace
