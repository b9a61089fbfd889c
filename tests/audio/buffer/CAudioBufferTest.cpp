// The audio block: its storage and counts, the dispatch of every operation
// by sample format, the conversions' truncation, the stretch and resampler
// states it keeps for reads from it, and its locks under two threads.
#include "audio/buffer/CAudioBuffer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app/memory/TypedAlloc.h"

namespace {

// The allocation type under which the buffers' bytes are counted. The tests compare differences in
// this count, so blocks that are already held do not matter.
constexpr int kAudioType = 20;

using Samples = std::vector<int16_t>;
using Floats = std::vector<float>;

// A created buffer holding `samples` (interleaved stereo) of its format.
template <class T>
void Fill(CAudioBuffer& buffer, const std::vector<T>& samples, int format) {
  // The format must match T, 0 for int16_t and 1 for float, because the cast below is unchecked. A
  // failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(buffer.Create(static_cast<DWORD>(samples.size() / 2), format));
  std::copy(samples.begin(), samples.end(), static_cast<T*>(buffer.GetFramePtr(0)));
}

// T must again match the buffer's format. The result is a copy, so it stays valid after the buffer
// is changed or freed.
template <class T>
std::vector<T> Contents(const CAudioBuffer& buffer) {
  const T* first = static_cast<const T*>(buffer.GetFramePtr(0));
  return std::vector<T>(first, first + buffer.GetFrameCount() * 2);
}

TEST(CAudioBuffer, StorageCountsAndFramePointers) {
  CAudioBuffer buffer;
  EXPECT_EQ(buffer.GetChannels(), 2);
  EXPECT_EQ(buffer.GetFormat(), 0);
  EXPECT_EQ(buffer.GetFrameCount(), 0u);
  EXPECT_FALSE(buffer.Lock()) << "a buffer never created has no lock";
  EXPECT_EQ(buffer.GetPeak(0, 1), 0);

  const int32_t before = GetTypedAllocCount(kAudioType);
  ASSERT_TRUE(buffer.Create(1000, 1));
  // 1000 frames of two 4-byte samples make 8000 bytes, and the allocator counts 24 more for the
  // block.
  EXPECT_EQ(GetTypedAllocCount(kAudioType) - before, 8000 + 24) << "1000 float frames, with the allocator's reserve";
  EXPECT_EQ(buffer.GetSampleSize(), 4);
  EXPECT_EQ(buffer.GetFramePtr(-1), nullptr);
  const auto* base = static_cast<const char*>(buffer.GetFramePtr(0));
  // A float stereo frame takes 8 bytes, so frame 10 starts at byte 80.
  EXPECT_EQ(static_cast<const char*>(buffer.GetFramePtr(10)), base + 80);
  EXPECT_EQ(Contents<float>(buffer), Floats(2000, 0.0f)) << "created zeroed";
  EXPECT_TRUE(buffer.Lock());
  buffer.Unlock();

  buffer.Free();
  EXPECT_EQ(GetTypedAllocCount(kAudioType), before);
  EXPECT_EQ(buffer.GetFrameCount(), 0u);
  EXPECT_FALSE(buffer.Lock()) << "a freed buffer has no lock";

  CAudioBuffer huge;
  // 0x40000000 frames of 8 bytes are 2^33 bytes, which would become 0 in 32-bit arithmetic and
  // pass for a tiny block.
  EXPECT_FALSE(huge.Create(0x40000000u, 1)) << "more than the allocator can count is refused, not wrapped";
  EXPECT_EQ(huge.GetFrameCount(), 0u);
}

TEST(CAudioBuffer, PeaksByFormat) {
  struct Case {
    const char* what;
    Samples shorts;
    Floats floats;
    int expected;
  };
  // Float peaks are scaled by 32767 and truncated: 1.5 gives 49150.5 and so 49150, 0.5 gives
  // 16383.5 and so 16383. The magnitude of -32768 does not fit in 16 bits, hence 32767.
  const Case cases[] = {
      {"-32768 reads as 32767", {5, -32768, 7, 7}, {}, 32767},
      {"largest magnitude of both channels", {100, -200, 150, 3}, {}, 200},
      {"float 1.5 gives 49150, not limited", {}, {0.25f, 1.5f}, 49150},
      {"float magnitude truncated", {}, {-0.5f, 0.1f}, 16383},
  };
  for (const Case& c : cases) {
    CAudioBuffer buffer;
    // The list that is filled in decides the buffer's format, so a case sets just one of the two.
    if (c.floats.empty()) {
      Fill(buffer, c.shorts, 0);
    } else {
      Fill(buffer, c.floats, 1);
    }
    EXPECT_EQ(buffer.GetPeak(0, static_cast<int>(buffer.GetFrameCount())), c.expected) << c.what;
  }
  CAudioBuffer partial;
  Fill(partial, Samples{30000, 30000, 10, 10, 20, 20}, 0);
  // The range is a start frame and a count: frames 1 and 2 are read, and the 30000 in frame 0
  // stays out.
  EXPECT_EQ(partial.GetPeak(1, 2), 20) << "only the frames asked for";
  CAudioBuffer unknown;
  // Create accepts the unknown format 7 and counts one byte per sample.
  ASSERT_TRUE(unknown.Create(4, 7));
  EXPECT_EQ(unknown.GetSampleSize(), 1);
  EXPECT_EQ(unknown.GetPeak(0, 2), 0) << "an unknown format is skipped";
}

TEST(CAudioBuffer, CopyFromConvertsWithTruncation) {
  struct Case {
    const char* what;
    Samples in;
    Samples back;
  };
  // Samples are divided by 32767 on the way to float and multiplied by it on the way back. Where
  // the product falls just below the whole number, truncation loses one: 100 becomes 99.99 and
  // then 99. The loss is always towards zero, so -32768 comes back as -32767.
  const Case cases[] = {
      {"32767 survives the round trip", {32767, -32767}, {32767, -32767}},
      {"100 comes back as 99, 1 as 0", {100, 1}, {99, 0}},
      {"-32768 comes back as -32767", {0, -32768}, {0, -32767}},
  };
  for (const Case& c : cases) {
    CAudioBuffer shorts, floats, again;
    Fill(shorts, c.in, 0);
    ASSERT_TRUE(floats.Create(1, 1));
    ASSERT_TRUE(again.Create(1, 0));
    EXPECT_TRUE(floats.CopyFrom(0, &shorts, 0, 1));
    EXPECT_TRUE(again.CopyFrom(0, &floats, 0, 1));
    EXPECT_EQ(Contents<int16_t>(again), c.back) << c.what;
  }
  CAudioBuffer unit, loud, out;
  Fill(unit, Samples{32767, 32767}, 0);
  Fill(loud, Floats{1.2f, -1.5f}, 1);
  ASSERT_TRUE(out.Create(1, 1));
  out.CopyFrom(0, &unit, 0, 1);
  EXPECT_EQ(Contents<float>(out), (Floats{1.0f, 1.0f})) << "16-bit 32767 is float 1.0";
  CAudioBuffer limited;
  ASSERT_TRUE(limited.Create(1, 0));
  // 1.2 scales to about 39320 and -1.5 to about -49150. Both are outside 16 bits and would wrap if
  // they were not limited first.
  limited.CopyFrom(0, &loud, 0, 1);
  EXPECT_EQ(Contents<int16_t>(limited), (Samples{32767, -32768})) << "limited before truncation";

  CAudioBuffer raw;
  Fill(raw, Samples{0, 0, 0, 0}, 0);
  EXPECT_FALSE(raw.CopyFrom(0, &unit, 0, 0)) << "count 0";
  EXPECT_FALSE(raw.CopyFrom(0, nullptr, 0, 1));
  EXPECT_EQ(Contents<int16_t>(raw), Samples(4, 0));
  // Target frame 1 is samples 2 and 3 of the interleaved data, so the first frame keeps its zeros.
  EXPECT_TRUE(raw.CopyFrom(1, &unit, 0, 1));
  EXPECT_EQ(Contents<int16_t>(raw), (Samples{0, 0, 32767, 32767}));
  CAudioBuffer never;
  EXPECT_TRUE(raw.CopyFrom(0, &never, 0, 1)) << "no locks: nothing copied, still TRUE";
  EXPECT_FALSE(raw.LockBoth(&raw)) << "a buffer is not locked twice as a pair";
}

TEST(CAudioBuffer, MixingDispatchesByFormat) {
  CAudioBuffer shorts, floats, dst16, dstFloat;
  Fill(shorts, Samples{1000, 1000}, 0);
  Fill(floats, Floats{0.5f, 0.5f}, 1);
  Fill(dst16, Samples{7, 7}, 0);
  Fill(dstFloat, Floats{0.25f, 0.25f}, 1);

  // Each call pairs a 16-bit buffer with a float one. The ramped mix then returns 0 and leaves the
  // target as it was.
  EXPECT_EQ(dst16.MixFromRamped(&floats, 0, 0, 1, 0x7fff, 0, 0, 0, 1), 0);
  EXPECT_EQ(dstFloat.MixFromRamped(&shorts, 0, 0, 1, 0x7fff, 0, 0, 0, 1), 0);
  EXPECT_EQ(Contents<int16_t>(dst16), (Samples{7, 7})) << "mixed formats are not ramped";
  EXPECT_EQ(Contents<float>(dstFloat), (Floats{0.25f, 0.25f}));

  // 1000 * 16384 / 32767 is about 500. The old 7 is not added, because the last argument 1
  // replaces the target's content, and the volume reached is returned.
  EXPECT_EQ(dst16.MixFromRamped(&shorts, 0, 0, 1, 16384, 0, 0, 0, 1), 16384);
  EXPECT_EQ(Contents<int16_t>(dst16), (Samples{500, 500}));

  // 0.5 converts to 16383 although the volume is 0 and the shift 3, so across formats this call
  // amounts to a plain conversion.
  dst16.MixFrom(&floats, 0, 0, 1, 0, 0, 3, 1);
  EXPECT_EQ(Contents<int16_t>(dst16), (Samples{16383, 16383})) << "volume and shift are not applied across formats";
  // With a last argument of 0 the source is added to the 0.25 already there, at half volume.
  dstFloat.MixFrom(&floats, 0, 0, 1, 16384, 0, 0, 0);
  EXPECT_FLOAT_EQ(Contents<float>(dstFloat)[0], 0.25f + 0.5f * 16384 / 32767.0f);
  // Full volume shifted by 1 turns 1000 into 500 on the left, and -32768 silences the right
  // channel.
  dst16.MixFrom(&shorts, 0, 0, 1, 0x7fff, -32768, 1, 1);
  EXPECT_EQ(Contents<int16_t>(dst16), (Samples{500, 0}));
}

TEST(CAudioBuffer, GainsAndFades) {
  CAudioBuffer floats;
  Fill(floats, Floats{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 1);
  // The gains are fixed point with 32767 as unity. Start 1 and count 1 select samples 2 and 3.
  floats.ApplyChannelGains(1, 1, 32767, 0);
  EXPECT_EQ(Contents<float>(floats), (Floats{0.5f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f}))
      << "left unchanged, right silenced, on the given frame only";
  floats.ApplyGain(0, 1, 2.0f);
  EXPECT_EQ(Contents<float>(floats)[0], 1.0f);

  CAudioBuffer shorts;
  Fill(shorts, Samples{1000, 1000, 1000, 1000}, 0);
  // 1000 * 32767 / 65536 is 499.98, which truncates to 499.
  shorts.ApplyGain(0, 2, 0.5f);
  EXPECT_EQ(Contents<int16_t>(shorts), (Samples{499, 499, 499, 499})) << "0.5 is the 16.16 gain 32767";
  // The gain falls with every sample, not every frame, so the two channels of one frame differ:
  // 499 * 0.75 = 374.25 gives 374 on the right of the first frame.
  shorts.FadeFrames(0, 2, 32768, 0);
  // From 65536 down over 4 samples: gains 1, .75, .5, .25.
  EXPECT_EQ(Contents<int16_t>(shorts), (Samples{499, 374, 249, 124}));
  floats.FadeFrames(0, 3, 0, 0);
  EXPECT_EQ(Contents<float>(floats)[0], 1.0f) << "fades are for 16-bit buffers only";
}

TEST(CAudioBuffer, StretchAndResamplerStatesLiveInTheSource) {
  CAudioBuffer source, dst;
  ASSERT_TRUE(source.Create(2000, 0));
  ASSERT_TRUE(dst.Create(1000, 0));
  // The state is looked up in the source that is read, not in the target that is written.
  EXPECT_EQ(dst.StretchFrom(&source, 0, 10, 2.0, 2), 0) << "no stretch state yet";

  const int32_t before = GetTypedAllocCount(kAudioType);
  source.InitStretch(0);
  const int32_t once = GetTypedAllocCount(kAudioType);
  source.InitStretch(0);
  EXPECT_GT(once, before);
  EXPECT_EQ(GetTypedAllocCount(kAudioType), once) << "a second call keeps the one state";

  // A rate of 2.0 stretches 500 source frames to the 1000 asked for. The return value counts the
  // frames taken from the source.
  EXPECT_EQ(dst.StretchFrom(&source, 0, 1000, 2.0, 2), 500) << "2000 samples out, 1000 in";
  EXPECT_EQ(dst.StretchFrom(&source, 0, 1000, 2.0, 0), 0) << "advancing answers 0";
  CAudioBuffer floatDst;
  ASSERT_TRUE(floatDst.Create(10, 1));
  EXPECT_EQ(floatDst.StretchFrom(&source, 0, 10, 2.0, 2), 0) << "only into 16-bit buffers";

  Samples ramp(8);
  // i / 2 gives both channels of a frame the same value, so the frames run 1000, 2000, 3000, 4000.
  for (int i = 0; i < 8; ++i) ramp[i] = static_cast<int16_t>(1000 * (i / 2 + 1));
  CAudioBuffer resampled;
  Fill(resampled, ramp, 0);
  EXPECT_EQ(resampled.GetResampleSourceFrames(4, 0.5), 0) << "no resampler state yet";
  resampled.ResetResampler();
  // Four frames at a step of 0.5 pass 4 * 0.5 = 2 source frames, and interpolating needs one more.
  EXPECT_EQ(resampled.GetResampleSourceFrames(4, 0.5), 3) << "2 passed, 1 read ahead";
  CAudioBuffer out;
  ASSERT_TRUE(out.Create(4, 0));
  // After the reset the resampler starts from silence, so the first output lies halfway between 0
  // and 1000. The result 2 counts the source frames passed, without the one read ahead.
  EXPECT_EQ(out.ResampleFrom(&resampled, 0, 0, 4, 0.5), 2);
  EXPECT_EQ(Contents<int16_t>(out), (Samples{500, 500, 1000, 1000, 1500, 1500, 2000, 2000}));

  const int32_t held = GetTypedAllocCount(kAudioType);
  source.Free();
  // The difference once - before is the size of the stretch state alone, as both buffers existed
  // when before was taken.
  EXPECT_EQ(held - GetTypedAllocCount(kAudioType), 2000 * 4 + 24 + static_cast<int>(once - before))
      << "the samples and the stretch state go with the buffer";
}

TEST(CAudioBuffer, CopyToInterleavedLeavesTheOtherChannels) {
  CAudioBuffer floats;
  Fill(floats, Floats{1.0f, -0.5f, 0.25f, 2.0f}, 1);
  // The value 77 marks samples that were never written. With four device channels each frame fills
  // the first two places and steps over the others.
  Samples device(8, 77);
  floats.CopyToInterleaved(device.data(), 0, 2, 4);
  EXPECT_EQ(device, (Samples{32767, -16383, 77, 77, 8191, 32767, 77, 77}));
  Samples mono(2, 5);
  floats.CopyToInterleaved(mono.data(), 0, 2, 1);
  EXPECT_EQ(mono, (Samples{5, 5})) << "a device of fewer than two channels gets nothing";
}

// The threads take the same two buffers in opposite roles. If the mix locked its target first and
// then its source, each thread could hold one lock and wait for the other. Such a deadlock shows
// as a test that never ends, not as a failed check.
TEST(CAudioBuffer, CrossedMixesOnTwoThreadsDoNotDeadlock) {
  CAudioBuffer a, b;
  Fill(a, Samples(512, 1), 0);
  Fill(b, Samples(512, 1), 0);
  auto mix = [](CAudioBuffer* dst, CAudioBuffer* src) {
    for (int i = 0; i < 2000; ++i) {
      dst->MixFrom(src, 0, 0, 256, 0x7fff, 0, 0, 1);
      ASSERT_TRUE(dst->Lock());
      dst->Clear();  // re-entrant while held
      dst->Unlock();
    }
  };
  std::thread one(mix, &a, &b);
  std::thread two(mix, &b, &a);
  one.join();
  two.join();
  // Locking the pair once more after both threads have ended shows that neither left a lock held.
  // Each buffer then needs its own Unlock.
  EXPECT_TRUE(a.LockBoth(&b));
  a.Unlock();
  b.Unlock();
}

TEST(CAudioBuffer, UnlockByAThreadThatHoldsNothingIsIgnored) {
  CAudioBuffer buffer;
  ASSERT_TRUE(buffer.Create(4, 0));
  ASSERT_TRUE(buffer.Lock());
  // The buffer is held by the main thread here, so this Unlock comes from a thread that does not
  // own the lock. The owner's Unlock and Free must still work afterwards.
  std::thread other([&] { buffer.Unlock(); });
  other.join();
  buffer.Unlock();
  buffer.Free();
  EXPECT_EQ(buffer.GetFrameCount(), 0u);
}

}  // namespace
