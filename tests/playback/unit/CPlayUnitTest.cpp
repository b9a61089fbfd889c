// The play unit and the peak history on a sound device the test makes: its
// play and write cursors stand where the test puts them.
#include "playback/unit/CPlayUnit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/media/DirectSound.h"
#include "playback/unit/CPeakmeterData.h"
#include "playback/unit/IPlaybackHost.h"

namespace {

class FakeBuffer : public IDirectSoundBuffer {
 public:
  explicit FakeBuffer(DWORD bytes) : ring(bytes, 0x55) {}
  ULONG Release() override {
    released = true;
    return 0;
  }
  HRESULT GetCaps(DSBCAPS* caps) override {
    *caps = DSBCAPS{sizeof(DSBCAPS), 0, static_cast<DWORD>(ring.size()), 0, 0};
    return DS_OK;
  }
  HRESULT GetCurrentPosition(DWORD* p, DWORD* w) override {
    *p = play;
    *w = write;
    return DS_OK;
  }
  HRESULT GetStatus(DWORD* status) override {
    *status = playing ? DSBSTATUS_PLAYING : 0;
    return DS_OK;
  }
  HRESULT GetVolume(LONG* v) override {
    *v = volume;
    return DS_OK;
  }
  HRESULT Lock(DWORD offset, DWORD bytes, void** a, DWORD* an, void** b, DWORD* bn, DWORD flags) override {
    if (flags & DSBLOCK_ENTIREBUFFER) bytes = static_cast<DWORD>(ring.size());
    const DWORD head = std::min<DWORD>(bytes, static_cast<DWORD>(ring.size()) - offset);
    *a = ring.data() + offset;
    *an = head;
    *b = head < bytes ? ring.data() : nullptr;
    *bn = bytes - head;
    return DS_OK;
  }
  HRESULT Play(DWORD, DWORD, DWORD) override {
    playing = true;
    return DS_OK;
  }
  HRESULT SetCurrentPosition(DWORD position) override {
    play = position;
    return DS_OK;
  }
  HRESULT SetFormat(const WAVEFORMATEX*) override { return DS_OK; }
  HRESULT SetVolume(LONG v) override {
    volume = v;
    return DS_OK;
  }
  HRESULT Stop() override {
    playing = false;
    return DS_OK;
  }
  HRESULT Unlock(void*, DWORD, void*, DWORD) override { return DS_OK; }

  std::vector<BYTE> ring;
  DWORD play = 0;
  DWORD write = 0;
  bool playing = false;
  bool released = false;
  LONG volume = 0;
};

class FakeDevice : public IDirectSound {
 public:
  ULONG Release() override { return 0; }
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* d, IDirectSoundBuffer** out, void*) override {
    if (d->dwFlags & DSBCAPS_PRIMARYBUFFER) {
      *out = &primary;
      return DS_OK;
    }
    secondary = std::make_unique<FakeBuffer>(d->dwBufferBytes);
    *out = secondary.get();
    return DS_OK;
  }
  HRESULT GetCaps(DSCAPS* caps) override {
    caps->dwFlags = DSCAPS_EMULDRIVER;
    return DS_OK;
  }
  HRESULT SetCooperativeLevel(HWND, DWORD) override { return DS_OK; }

  FakeBuffer primary{0};
  std::unique_ptr<FakeBuffer> secondary;
};

// Hands out the fake device; a GUID it does not know fails, as the real
// output does.
class FakeHost : public IPlaybackHost {
 public:
  void GetOutputDevice(int, GUID& g, std::string& n) override {
    g = guid;
    n = name;
  }
  void SetOutputDevice(int, const GUID& g, const std::string& n) override {
    guid = g;
    name = n;
  }
  HRESULT CreateDevice(const GUID* g, IDirectSound** out) override {
    asked.push_back(g != nullptr);
    if (g) return DSERR_NODRIVER;
    *out = &device;
    return DS_OK;
  }
  int ShowMessage(const char*, UINT) override { return ++messages; }

  FakeDevice device;
  GUID guid{};
  std::string name;
  std::vector<bool> asked;
  int messages = 0;
};

constexpr int kSize = 352800;
constexpr int kHalf = 176400;

TEST(CPlayUnit, QueuedBytesOnTheCursors) {
  FakeHost host;
  CPlayUnit unit;
  ASSERT_TRUE(unit.Open(host, kSize, kHalf, 0));
  FakeBuffer& buffer = *host.device.secondary;
  buffer.write = 4000;
  unit.Start();
  EXPECT_EQ(unit.GetWritePosition(), 4000) << "starts at the write cursor";
  struct Case {
    DWORD play, write;
    int position;
    int queued;
    int underruns;
    const char* what;
  } cases[] = {
      {1000, 2000, 9000, 8000, 0, "ahead of the play cursor"},
      {1000, 1000, 1000, kSize, 0, "on the play cursor: the buffer is full"},
      {kSize - 400, 400, 800, 1200, 0, "across the ring's end"},
      {1000, 2000, 2000 + kHalf + 4, 0, 1, "more than half a buffer ahead: an overrun"},
  };
  for (const Case& c : cases) {
    buffer.play = c.play;
    buffer.write = c.write;
    unit.SetWritePosition(c.position);
    const int before = unit.GetUnderruns();
    EXPECT_EQ(unit.GetQueuedBytes(FALSE), c.queued) << c.what;
    EXPECT_EQ(unit.GetUnderruns() - before, c.underruns) << c.what;
    if (c.underruns) EXPECT_EQ(unit.GetWritePosition(), static_cast<int>(c.write)) << "resynchronised";
  }
  buffer.write = 7000;
  EXPECT_EQ(unit.GetQueuedBytes(TRUE), 0);
  EXPECT_EQ(unit.GetWritePosition(), 7000);
}

TEST(CPlayUnit, VolumeInHundredthsOfADecibel) {
  FakeHost host;
  CPlayUnit unit;
  ASSERT_TRUE(unit.Open(host, kSize, kHalf, 0));
  struct Case {
    float volume;
    LONG device;
  } cases[] = {{0.0f, -10000}, {0.5f, -2500}, {1.0f, 0}};
  for (const Case& c : cases) {
    unit.SetVolume(c.volume);
    EXPECT_EQ(unit.GetDeviceVolume(), c.device) << c.volume;
    EXPECT_EQ(host.device.secondary->volume, c.device) << c.volume;
    EXPECT_EQ(host.GetOutputVolume(), c.volume) << "stored back";
  }
  unit.SetVolume(0.5f);
  EXPECT_FLOAT_EQ(unit.GetVolume(), 0.5f);
}

TEST(CPlayUnit, AnUnknownDeviceFallsBackToTheDefault) {
  FakeHost host;
  host.guid.Data1 = 7;
  host.name = "gone";
  CPlayUnit unit;
  EXPECT_TRUE(unit.Open(host, kSize, kHalf, 0));
  EXPECT_EQ(host.asked, (std::vector<bool>{true, false})) << "the chosen device, then the default";
  EXPECT_EQ(host.guid.Data1, 0u) << "the choice is cleared";
  EXPECT_EQ(host.name, "primary sound-driver");
  EXPECT_EQ(host.messages, 0);
}

TEST(CPlayUnit, WithoutADeviceTheRingsStillExist) {
  struct NoDevice : FakeHost {
    HRESULT CreateDevice(const GUID*, IDirectSound**) override { return DSERR_NODRIVER; }
  } host;
  CPlayUnit unit;
  EXPECT_FALSE(unit.Open(host, kSize, kHalf, 0));
  EXPECT_EQ(host.messages, 1) << "the user is told once";
  ASSERT_NE(unit.GetMixRing(), nullptr);
  EXPECT_EQ(unit.GetQueuedBytes(FALSE), 0);
  EXPECT_EQ(unit.GetFormat()->nAvgBytesPerSec, 176400u);
}

struct Clock : CPeakmeterData::IClock {
  LONGLONG GetSampleTime() override { return now; }
  int GetLatencyFrames() override { return latency; }
  LONGLONG now = 0;
  int latency = 100;
};

TEST(CPeakmeterData, ThePeakAudibleNow) {
  Clock clock;
  CPeakmeterData peaks(clock);
  EXPECT_EQ(peaks.GetPeakAt(-1), 0) << "empty: the last peak, 0 at first";
  peaks.Push(100, 0);
  peaks.Push(300, 50);
  peaks.Push(200, 120);
  clock.now = 150;  // audible now: 50
  EXPECT_EQ(peaks.GetPeakAt(-1), 300) << "the largest up to the audible time";
  EXPECT_EQ(peaks.GetCount(), 1u);
  EXPECT_EQ(peaks.GetPeakAt(60), 300) << "nothing new: the last peak again";
  EXPECT_EQ(peaks.GetPeakAt(120), 200);
  peaks.Clear();
  EXPECT_EQ(peaks.GetPeakAt(1000), 0);
}

TEST(CPeakmeterData, NothingIsPushedWhileNoReaderConsumes) {
  Clock clock;
  CPeakmeterData peaks(clock);
  peaks.Push(10, 0);
  clock.now = 201;  // the oldest entry is older than twice the latency
  peaks.Push(20, 201);
  EXPECT_EQ(peaks.GetCount(), 1u);
  clock.now = 200;
  peaks.Push(20, 200);
  EXPECT_EQ(peaks.GetCount(), 2u);
  // The history is bounded: past 10,000 entries only the newest 1,000 stay.
  clock.latency = 1 << 30;
  for (int i = 0; i < 9999; ++i) peaks.Push(i, 300 + i);
  EXPECT_EQ(peaks.GetCount(), 1000u);
}

}  // namespace
