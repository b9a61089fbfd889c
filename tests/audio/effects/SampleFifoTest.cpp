// The effects' byte FIFO: counts, hand-outs given back or consumed, the
// arithmetic of consuming at another rate, and the stream order kept when
// the data must move to give a contiguous run.
#include "audio/effects/SampleFifo.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "audio/effects/AudioEffectTypes.h"

namespace {

// Drives SampleFifo through its hand-out cycle: Push appends bytes, Read hands out a contiguous
// run, and the run is then either given back by Rewind or dropped by Consume. Each test builds its
// own FIFO, so no state passes between them. Bytes fills a buffer with consecutive values starting
// at first, so a byte's value tells its place in the stream and a wrong order shows up in a plain
// comparison.
std::vector<uint8_t> Bytes(int count, int first) {
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  std::iota(bytes.begin(), bytes.end(), static_cast<uint8_t>(first));
  return bytes;
}

TEST(SampleFifo, ReadRewindAndConsume) {
  SampleFifo fifo;
  EXPECT_EQ(fifo.Count(), 0);
  EXPECT_EQ(fifo.Push(Bytes(100, 0).data(), 100), 0) << "the first push allocates";
  EXPECT_EQ(fifo.Count(), 100);

  // Asking for 120 bytes with 100 stored hands out nothing rather than a short run, so the Rewind
  // below has 0 bytes to give back.
  EXPECT_EQ(fifo.Read(120), nullptr);
  EXPECT_TRUE(fifo.GetStateFlags() & SampleFifo::kUnderrun);
  EXPECT_EQ(fifo.Rewind(), 0);
  EXPECT_FALSE(fifo.GetStateFlags() & SampleFifo::kUnderrun) << "a rewind clears the underrun";

  ASSERT_NE(fifo.Read(40), nullptr);
  EXPECT_EQ(fifo.CountHandedOut(), 40);
  EXPECT_EQ(fifo.Count(), 60);
  EXPECT_EQ(fifo.Rewind(), 40);
  EXPECT_EQ(fifo.Count(), 100) << "given back, readable again";

  const uint8_t* run = fifo.Read(40);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run[0], 0);
  EXPECT_EQ(run[39], 39);
  EXPECT_EQ(fifo.Consume(-1, nullptr, 1), 40) << "-1 consumes exactly the handed-out bytes";
  EXPECT_EQ(fifo.Count(), 60);
  EXPECT_EQ(fifo.Read(1)[0], 40) << "the stream goes on where it was consumed";
}

TEST(SampleFifo, BadArguments) {
  SampleFifo fifo;
  const uint8_t byte = 1;
  EXPECT_EQ(fifo.Push(nullptr, 4), kEffectBadArgument);
  EXPECT_EQ(fifo.Push(&byte, 0), kEffectBadArgument);
  EXPECT_EQ(fifo.Reserve(0, 100), nullptr);
  uint8_t other = 0;
  fifo.Reserve(8, 0);
  // The Reserve before this opens an area, so Commit returns 0 because of the foreign pointer and
  // not for lack of a reservation.
  EXPECT_EQ(fifo.Commit(&other, 8), 0) << "only the reserved area can be committed";
  EXPECT_EQ(fifo.Count(), 0);
}

TEST(SampleFifo, ConsumesAtARateInWholeGranules) {
  SampleFifo fifo;
  ASSERT_EQ(fifo.Push(Bytes(200, 0).data(), 200), 0);
  AudioBlockInfo half;
  half.rateFactor = 0.5f;
  // The rate is applied before the rounding: 100 * 0.5 = 50, and 48 is the largest multiple of 4
  // within it.
  EXPECT_EQ(fifo.Consume(100, &half, 4), 48) << "50 bytes at half rate, rounded down to granules";
  // 50 new bytes and the 2 carried ones make 52, which is 13 whole granules, so nothing is left
  // over.
  EXPECT_EQ(fifo.Consume(100, &half, 4), 52) << "the 2 bytes left over are carried";
  EXPECT_EQ(fifo.Count(), 100);
}

TEST(SampleFifo, KeepsStreamOrderWhenRunsMustMove) {
  SampleFifo fifo(100);
  ASSERT_EQ(fifo.Push(Bytes(80, 0).data(), 80), 0);
  ASSERT_NE(fifo.Read(60), nullptr);
  fifo.Consume(60, nullptr, 1);
  // Only 20 bytes lie free behind the first 80, so 30 more fit into 100 only if the space of the
  // 60 consumed bytes is used again.
  ASSERT_EQ(fifo.Push(Bytes(30, 80).data(), 30), 0) << "room found without losing the 20 bytes left";
  EXPECT_EQ(fifo.GetCapacity(), 100) << "no growth needed";
  const uint8_t* run = fifo.Read(50);
  ASSERT_NE(run, nullptr);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(run[i], 60 + i) << i;

  // Growing keeps what was handed out in front of the rest.
  SampleFifo growing(16);
  ASSERT_EQ(growing.Push(Bytes(16, 0).data(), 16), 0);
  const uint8_t* handed = growing.Read(8);
  ASSERT_NE(handed, nullptr);
  ASSERT_EQ(growing.Push(Bytes(64, 16).data(), 64), 0);
  EXPECT_EQ(growing.CountHandedOut(), 8);
  EXPECT_EQ(growing.Rewind(), 8);
  const uint8_t* all = growing.Read(80);
  ASSERT_NE(all, nullptr);
  for (int i = 0; i < 80; ++i) ASSERT_EQ(all[i], i) << i;
}

TEST(SampleFifo, CountsWritesDuringAPass) {
  SampleFifo fifo;
  EXPECT_EQ(fifo.WrittenDuringPass(), -1) << "no storage yet";
  fifo.Push(Bytes(10, 0).data(), 10);
  EXPECT_EQ(fifo.WrittenDuringPass(), -1) << "outside a pass";
  fifo.Begin();
  fifo.Push(Bytes(6, 0).data(), 6);
  fifo.Push(Bytes(4, 0).data(), 4);
  // The 6 and 4 bytes pushed since Begin; the 10 pushed before it would make 20.
  EXPECT_EQ(fifo.WrittenDuringPass(), 10);
  fifo.End();
  EXPECT_EQ(fifo.WrittenDuringPass(), -1);
  fifo.Clear();
  EXPECT_EQ(fifo.Count(), 0);
}

}  // namespace
