// The capture engine against a capture buffer whose cursor the test moves,
// and against a card and a pump on one simulated clock: what a recording
// gets is the input, frame for frame, whatever the pump's blocks; drops and
// a dry capture are counted; a capture that is not running is silence.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/buffer/CAudioBuffer.h"
#include "audio/capture/CDSCaptureEngine.h"
#include "tests/support/FakeCaptureDevice.h"

namespace {

constexpr DWORD kRing = 1000;  // bytes: 250 frames

using lumira::test::FakeCaptureBuffer;
using lumira::test::FakeCaptureDevice;

// The ring holds frame f as (f + 1, -f - 1); the cursor is where the card is.
FakeCaptureBuffer Counting(DWORD size) {
  FakeCaptureBuffer buffer(size);
  for (DWORD f = 0; f < size / 4; ++f) {
    buffer.ring[2 * f] = static_cast<int16_t>(f + 1);
    buffer.ring[2 * f + 1] = static_cast<int16_t>(-static_cast<int>(f) - 1);
  }
  return buffer;
}

// 16-bit frames of the buffer as (left, right) pairs.
std::vector<int16_t> Frames(CAudioBuffer& buffer) {
  std::vector<int16_t> out(buffer.GetFrameCount() * 2);
  buffer.CopyToShort(out.data(), 0, static_cast<int>(buffer.GetFrameCount()));
  return out;
}

class CaptureEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeCaptureDevice::current = &fake;
    FakeCaptureDevice::creates = 0;
    FakeCaptureDevice::onlyDefault = false;
    out.Create(200, CAudioBuffer::kShort);
  }
  // An engine with audio input on and the fake capturing. Its clock stands
  // still: the ring here is a few milliseconds long, and a test thread held
  // up that long would look to the engine like a card that lapped it.
  static ULONGLONG StillClock() { return 0; }
  std::unique_ptr<CDSCaptureEngine> Running() {
    auto engine = std::make_unique<CDSCaptureEngine>(static_cast<int>(kRing), nullptr, nullptr,
                                                     &FakeCaptureDevice::Create, &StillClock);
    engine->SetEnabled(TRUE);
    return engine;
  }
  // Marks every frame of `out` so that untouched frames show.
  void Mark() {
    std::vector<int16_t> marks(400, 7777);
    out.CopyFromShort(marks.data(), 0, 200);
  }
  FakeCaptureBuffer fake = Counting(kRing);
  CAudioBuffer out;
};

// The card and the pump on one simulated clock. The card writes frame f of
// the input as (f & 0xFFFF, (f >> 16) + 1), never exact silence, one
// capture period at a time; the pump asks, as the play engine does, for
// what the output played since its last turn, waking late by up to
// `jitter` of its block.
ULONGLONG g_now = 0;
ULONGLONG Now() { return g_now; }

struct Simulation {
  static constexpr int kRate = 44100;
  FakeCaptureBuffer& card;
  CDSCaptureEngine& engine;
  int period;
  long long captured = 0;    // frames the card has written
  std::vector<long long> out;  // input frame of each frame handed out; -1 for silence

  void CaptureUntil(double seconds) {
    const long long ringFrames = card.bytes / 4;
    while (captured + period <= static_cast<long long>(seconds * kRate)) {
      for (int k = 0; k < period; ++k, ++captured) {
        const long long at = captured % ringFrames;
        card.ring[2 * at] = static_cast<int16_t>(captured & 0xFFFF);
        card.ring[2 * at + 1] = static_cast<int16_t>((captured >> 16) + 1);
      }
      card.cursor = static_cast<DWORD>(captured % ringFrames * 4);
    }
  }
  void Pump(double seconds, int frames, BOOL reset = FALSE) {
    g_now = static_cast<ULONGLONG>(seconds * 1000);
    CaptureUntil(seconds);
    CAudioBuffer block;
    block.Create(static_cast<DWORD>(frames), CAudioBuffer::kShort);
    engine.Read(&block, 0, frames, reset);
    std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
    block.CopyToShort(samples.data(), 0, frames);
    for (int f = 0; f < frames; ++f) {
      const int16_t low = samples[2 * static_cast<size_t>(f)];
      const int16_t high = samples[2 * static_cast<size_t>(f) + 1];
      out.push_back(low == 0 && high == 0 ? -1
                                          : (static_cast<long long>(high - 1) << 16) | static_cast<uint16_t>(low));
    }
  }
  // Runs the pump from `from` to `until` seconds.
  void Run(double from, double until, int block, double jitter, unsigned seed) {
    double played = from;
    long long asked = static_cast<long long>(from * kRate);
    for (int k = 1;; ++k) {
      seed = seed * 1103515245 + 12345;
      const double wake = from + k * static_cast<double>(block) / kRate +
                          jitter * block / kRate * static_cast<double>(seed >> 16 & 0x7FFF) / 0x8000;
      if (wake > until) break;
      played = wake;
      const long long now = static_cast<long long>(played * kRate);
      if (now > asked) Pump(played, static_cast<int>(now - asked));
      asked = now;
    }
  }
  // Where the audio handed out breaks: the index in `out` of the first
  // frame after the first audio that is not the next input frame; -1 when
  // none.
  long FirstBreak(size_t from = 0) const {
    size_t start = from;
    while (start < out.size() && out[start] < 0) ++start;
    for (size_t i = start + 1; i < out.size(); ++i)
      if (out[i] != out[i - 1] + 1) return static_cast<long>(i);
    return -1;
  }
};

TEST_F(CaptureEngine, RecordingEqualsTheInputAcrossBlockSizes) {
  struct Row {
    const char* what;
    int block;      // the pump's nominal block, frames
    double jitter;  // how late it may wake, in blocks
    int period;     // the card's period, frames
  } rows[] = {
      {"small blocks, steady", 256, 0.0, 512},
      {"blocks of 10 ms against periods of 10 ms, late by half a block", 441, 0.5, 441},
      {"blocks larger than a period, very late", 4410, 0.9, 512},
      {"the play engine's largest block", 11025, 0.3, 441},
      {"blocks smaller than a period, late by a whole block", 100, 1.0, 512},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FakeCaptureBuffer card(352800);
    FakeCaptureDevice::current = &card;
    g_now = 0;
    CDSCaptureEngine engine(352800, nullptr, nullptr, &FakeCaptureDevice::Create, &Now);
    engine.SetEnabled(TRUE);
    Simulation run{card, engine, row.period, 0, {}};
    run.Pump(0.0, row.block, TRUE);
    run.Run(0.0, 6.0, row.block, row.jitter, 7);
    size_t first = 0;
    while (first < run.out.size() && run.out[first] < 0) ++first;
    ASSERT_LT(first, run.out.size()) << "no audio came";
    EXPECT_LT(first, static_cast<size_t>(2 * row.block + 3 * row.period + 2205)) << "the pre-roll is short";
    EXPECT_EQ(run.FirstBreak(), -1) << "silence or a jump inside the recording";
    EXPECT_EQ(engine.GetGapCount(), 0u);
    // The audio follows the input within the pre-roll and the jitter.
    const long long lag = static_cast<long long>(run.out.size()) - 1 - run.out.back();
    EXPECT_GE(lag, 0);
    EXPECT_LE(lag, row.block * 2 + 3 * row.period + 512);
  }
}

TEST_F(CaptureEngine, APumpThatFallsBehindDropsTheOldestOnceAndCountsIt) {
  struct Row {
    const char* what;
    double stall;  // seconds the pump does not ask
  } rows[] = {
      {"the card nearly fills the ring", 1.99},
      {"the card laps the ring: the cursor alone looks harmless", 4.1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FakeCaptureBuffer card(352800);  // two seconds
    FakeCaptureDevice::current = &card;
    g_now = 0;
    CDSCaptureEngine engine(352800, nullptr, nullptr, &FakeCaptureDevice::Create, &Now);
    engine.SetEnabled(TRUE);
    Simulation run{card, engine, 512, 0, {}};
    run.Pump(0.0, 441, TRUE);
    run.Run(0.0, 1.0, 441, 0.2, 3);
    ASSERT_EQ(run.FirstBreak(), -1);
    const size_t before = run.out.size();
    const long long lastBefore = run.out.back();
    // One block after the stall takes the newest audio, the pre-roll back.
    run.Run(1.0 + row.stall, 3.0 + row.stall, 441, 0.2, 5);
    EXPECT_EQ(engine.GetGapCount(), 1u) << "one drop, counted once";
    EXPECT_GT(run.out[before], lastBefore + 44100) << "the oldest audio went";
    EXPECT_EQ(run.FirstBreak(before), -1) << "and after the drop the audio flows again";
    EXPECT_GE(run.out[before], 0) << "the drop inserts no silence";
  }
}

TEST_F(CaptureEngine, ACaptureThatRunsDryHandsOutWhatItHasAndPreRollsAgain) {
  auto engine = Running();  // a ring of 250 frames: periods of 15 frames
  engine->Read(&out, 0, 20, TRUE);
  fake.cursor = 400;  // 100 frames: more than 20 + 2 periods
  Mark();
  engine->Read(&out, 0, 20, FALSE);
  std::vector<int16_t> got = Frames(out);
  // The pre-roll is the newest 50 frames: 20 asked, two periods of 15.
  EXPECT_EQ(got[0], 51) << "frame 50 first";
  EXPECT_EQ(got[2 * 19], 70);
  EXPECT_EQ(engine->GetGapCount(), 0u);
  fake.cursor = 480;  // 20 more: 50 in all, 60 asked
  Mark();
  engine->Read(&out, 0, 60, FALSE);
  got = Frames(out);
  EXPECT_EQ(got[0], 71);
  EXPECT_EQ(got[2 * 49], 120) << "every frame there was";
  for (int f = 50; f < 60; ++f) ASSERT_EQ(got[2 * f], 0) << "frame " << f << " kept what the buffer held";
  EXPECT_EQ(got[2 * 60], 7777) << "beyond the range nothing changes";
  EXPECT_EQ(engine->GetGapCount(), 1u);
  fake.cursor = 520;  // 10 frames: short of a new pre-roll
  Mark();
  engine->Read(&out, 0, 20, FALSE);
  got = Frames(out);
  for (int f = 0; f < 20; ++f) ASSERT_EQ(got[2 * f], 0) << "no audio before the pre-roll";
}

TEST_F(CaptureEngine, SilenceWhileNotCapturingAndNothingWhileDisabled) {
  auto engine = Running();
  fake.capturing = false;
  Mark();
  engine->Read(&out, 5, 20, FALSE);
  std::vector<int16_t> got = Frames(out);
  EXPECT_EQ(got[2 * 4], 7777);
  for (int f = 5; f < 25; ++f) ASSERT_EQ(got[2 * f], 0);
  EXPECT_EQ(got[2 * 25], 7777);

  engine->SetEnabled(FALSE);
  Mark();
  engine->Read(&out, 5, 20, FALSE);
  got = Frames(out);
  for (int f = 0; f < 200; ++f) ASSERT_EQ(got[2 * f], 7777) << "a disabled engine does not touch the buffer";
}

TEST_F(CaptureEngine, RecreateRoundsTheBufferDownToWholeFrames) {
  auto engine = Running();
  ASSERT_TRUE(engine->Recreate(352803));
  EXPECT_EQ(engine->GetUnit(0)->bufferBytes, 352800u);
  EXPECT_EQ(fake.bytes, 352800u);
  EXPECT_EQ(engine->GetUnit(1), nullptr);
}

TEST_F(CaptureEngine, ADeviceThatCannotBeOpenedFallsBackToTheDefault) {
  FakeCaptureDevice::onlyDefault = true;
  CDSCaptureEngine engine(static_cast<int>(kRing), nullptr, nullptr, &FakeCaptureDevice::Create);
  GUID chosen{};
  chosen.Data1 = 0x12345678;
  engine.GetSelection().guid = chosen;
  std::strcpy(engine.GetSelection().name, "USB microphone");
  ASSERT_TRUE(engine.CreateCapture());
  EXPECT_EQ(FakeCaptureDevice::creates, 2) << "the chosen device, then the default";
  EXPECT_EQ(engine.GetUnit(0)->guid.Data1, 0u) << "the unit records the default device";
  EXPECT_EQ(engine.GetSelection().guid.Data1, 0x12345678u) << "the user's choice stays";
  EXPECT_STREQ(engine.GetUnit(0)->deviceName, "USB microphone");

  CDSCaptureEngine unnamed(static_cast<int>(kRing), nullptr, nullptr, &FakeCaptureDevice::Create);
  ASSERT_TRUE(unnamed.CreateCapture());
  EXPECT_STREQ(unnamed.GetSelection().name, "primary capture-driver");
  EXPECT_STREQ(unnamed.GetUnit(0)->deviceName, "primary capture-driver");
  EXPECT_TRUE(unnamed.GetUnit(0)->defaultDevice);
}

TEST_F(CaptureEngine, ReleaseOfADisabledEngineKeepsItsObjects) {
  CDSCaptureEngine engine(static_cast<int>(kRing), nullptr, nullptr, &FakeCaptureDevice::Create);
  ASSERT_TRUE(engine.CreateCapture());
  engine.ReleaseCapture();
  EXPECT_NE(engine.GetUnit(0)->buffer, nullptr);
}

}  // namespace
