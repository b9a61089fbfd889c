// The capture engine against a capture buffer whose cursor the test moves:
// the read accounting across resets and the ring's end, the silence of a
// capture that is not running, and the zero-filled rest of a short read.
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
  // An engine with audio input on and the fake capturing.
  std::unique_ptr<CDSCaptureEngine> Running() {
    auto engine = std::make_unique<CDSCaptureEngine>(static_cast<int>(kRing), nullptr, nullptr, &FakeCaptureDevice::Create);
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

TEST_F(CaptureEngine, HandsOutEachCapturedFrameOnceAcrossTheRingsEnd) {
  auto engine = Running();
  ASSERT_TRUE(fake.capturing);
  struct Step {
    const char* what;
    DWORD cursor;      // where the card is before the read
    BOOL reset;
    int frames;        // asked for, into out at frame 10
    int firstFrame;    // the ring frame expected at out[10]
    int handed;        // frames handed out (the rest of the range is 0)
  } steps[] = {
      {"a reset only takes the reference point: silence", 0, TRUE, 50, 0, 0},
      {"what came since the reset", 400, FALSE, 100, 0, 100},
      {"the rest of the capture, then silence", 600, FALSE, 100, 100, 50},
      {"nothing new: silence, not the last block again", 600, FALSE, 20, 0, 0},
      {"the cursor wrapped: both locked parts", 200, FALSE, 150, 150, 150},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Mark();
    fake.cursor = step.cursor;
    engine->Read(&out, 10, step.frames, step.reset);
    const std::vector<int16_t> got = Frames(out);
    for (int f = 0; f < 200; ++f) {
      const bool inRange = f >= 10 && f < 10 + step.frames;
      int16_t left = 7777, right = 7777;
      if (inRange) {
        const int k = f - 10;
        if (k < step.handed) {
          const int ringFrame = (step.firstFrame + k) % static_cast<int>(kRing / 4);
          left = static_cast<int16_t>(ringFrame + 1);
          right = static_cast<int16_t>(-ringFrame - 1);
        } else {
          left = right = 0;
        }
      }
      ASSERT_EQ(got[2 * f], left) << "frame " << f;
      ASSERT_EQ(got[2 * f + 1], right) << "frame " << f;
    }
  }
}

TEST_F(CaptureEngine, AShortReadNeverRepeatsStaleAudio) {
  auto engine = Running();
  engine->Read(&out, 0, 10, TRUE);
  fake.cursor = 40;  // ten frames
  Mark();
  engine->Read(&out, 0, 100, FALSE);
  const std::vector<int16_t> got = Frames(out);
  EXPECT_EQ(got[0], 1);
  EXPECT_EQ(got[2 * 9], 10);
  for (int f = 10; f < 100; ++f) ASSERT_EQ(got[2 * f], 0) << "frame " << f << " kept what the buffer held";
  EXPECT_EQ(got[2 * 100], 7777) << "beyond the range nothing changes";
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
