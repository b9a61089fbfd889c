// The capture engine against a capture buffer whose cursor the test moves:
// the read accounting across resets and the ring's end, the silence of a
// capture that is not running, and the zero-filled rest of a short read.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/buffer/CAudioBuffer.h"
#include "audio/capture/CDSCaptureEngine.h"

namespace {

constexpr DWORD kRing = 1000;  // bytes: 250 frames

// The ring holds frame f as (f, -f); the cursor is where the card is.
struct FakeBuffer : IDirectSoundCaptureBuffer {
  std::vector<int16_t> ring;
  DWORD bytes = 0;
  DWORD cursor = 0;
  bool capturing = false;
  int locks = 0;
  explicit FakeBuffer(DWORD size) : ring(size / 2), bytes(size) {
    for (DWORD f = 0; f < size / 4; ++f) {
      ring[2 * f] = static_cast<int16_t>(f + 1);
      ring[2 * f + 1] = static_cast<int16_t>(-static_cast<int>(f) - 1);
    }
  }
  ULONG Release() override { return 0; }
  HRESULT GetCaps(DSCBCAPS* caps) override {
    *caps = DSCBCAPS{sizeof(DSCBCAPS), 0, bytes, 0};
    return DS_OK;
  }
  HRESULT GetCurrentPosition(DWORD* capture, DWORD* read) override {
    if (capture) *capture = cursor;
    if (read) *read = cursor;
    return DS_OK;
  }
  HRESULT GetStatus(DWORD* status) override {
    *status = capturing ? DSCBSTATUS_CAPTURING | DSCBSTATUS_LOOPING : 0;
    return DS_OK;
  }
  HRESULT Lock(DWORD offset, DWORD count, void** first, DWORD* firstBytes, void** second, DWORD* secondBytes,
               DWORD) override {
    ++locks;
    const DWORD head = std::min(count, bytes - offset);
    *first = reinterpret_cast<BYTE*>(ring.data()) + offset;
    *firstBytes = head;
    *second = head < count ? ring.data() : nullptr;
    *secondBytes = count - head;
    return DS_OK;
  }
  HRESULT Start(DWORD) override {
    capturing = true;
    return DS_OK;
  }
  HRESULT Stop() override {
    capturing = false;
    return DS_OK;
  }
  HRESULT Unlock(void*, DWORD, void*, DWORD) override { return DS_OK; }
};

FakeBuffer* g_buffer = nullptr;
int g_creates = 0;
bool g_onlyDefault = false;

struct FakeCapture : IDirectSoundCapture {
  ULONG Release() override {
    delete this;
    return 0;
  }
  HRESULT CreateCaptureBuffer(const DSCBUFFERDESC* description, IDirectSoundCaptureBuffer** buffer, void*) override {
    g_buffer->bytes = description->dwBufferBytes;
    *buffer = g_buffer;
    return DS_OK;
  }
  HRESULT GetCaps(DSCCAPS* caps) override {
    *caps = DSCCAPS{sizeof(DSCCAPS), DSCCAPS_EMULDRIVER, WAVE_FORMAT_4S16, 2};
    return DS_OK;
  }
};

HRESULT CreateFake(const GUID* guid, IDirectSoundCapture** device, void*) {
  ++g_creates;
  if (guid && g_onlyDefault) return DSERR_NODRIVER;
  *device = new FakeCapture;
  return DS_OK;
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
    g_buffer = &fake;
    g_creates = 0;
    g_onlyDefault = false;
    out.Create(200, CAudioBuffer::kShort);
  }
  // An engine with audio input on and the fake capturing.
  std::unique_ptr<CDSCaptureEngine> Running() {
    auto engine = std::make_unique<CDSCaptureEngine>(static_cast<int>(kRing), nullptr, nullptr, &CreateFake);
    engine->SetEnabled(TRUE);
    return engine;
  }
  // Marks every frame of `out` so that untouched frames show.
  void Mark() {
    std::vector<int16_t> marks(400, 7777);
    out.CopyFromShort(marks.data(), 0, 200);
  }
  FakeBuffer fake{kRing};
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
  g_onlyDefault = true;
  CDSCaptureEngine engine(static_cast<int>(kRing), nullptr, nullptr, &CreateFake);
  GUID chosen{};
  chosen.Data1 = 0x12345678;
  engine.GetSelection().guid = chosen;
  std::strcpy(engine.GetSelection().name, "USB microphone");
  ASSERT_TRUE(engine.CreateCapture());
  EXPECT_EQ(g_creates, 2) << "the chosen device, then the default";
  EXPECT_EQ(engine.GetUnit(0)->guid.Data1, 0u) << "the unit records the default device";
  EXPECT_EQ(engine.GetSelection().guid.Data1, 0x12345678u) << "the user's choice stays";
  EXPECT_STREQ(engine.GetUnit(0)->deviceName, "USB microphone");

  CDSCaptureEngine unnamed(static_cast<int>(kRing), nullptr, nullptr, &CreateFake);
  ASSERT_TRUE(unnamed.CreateCapture());
  EXPECT_STREQ(unnamed.GetSelection().name, "primary capture-driver");
  EXPECT_STREQ(unnamed.GetUnit(0)->deviceName, "primary capture-driver");
  EXPECT_TRUE(unnamed.GetUnit(0)->defaultDevice);
}

TEST_F(CaptureEngine, ReleaseOfADisabledEngineKeepsItsObjects) {
  CDSCaptureEngine engine(static_cast<int>(kRing), nullptr, nullptr, &CreateFake);
  ASSERT_TRUE(engine.CreateCapture());
  engine.ReleaseCapture();
  EXPECT_NE(engine.GetUnit(0)->buffer, nullptr);
}

}  // namespace
