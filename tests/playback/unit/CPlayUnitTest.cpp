// The play unit and the peak history on a sound device the test makes: its
// play and write cursors stand where the test puts them.
#include "playback/unit/CPlayUnit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/media/DirectSound.h"
#include "platform/registry/Profile.h"
#include "playback/unit/CPeakmeterData.h"
#include "playback/unit/IPlaybackHost.h"
#include "tests/playback/FakeSoundDevice.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::FakeBuffer;
using lumira::test::FakeHost;

// At the 176400 bytes per second of the unit's format, the ring holds two seconds and kHalf is
// one.
constexpr int kSize = 352800;
constexpr int kHalf = 176400;

TEST(CPlayUnit, QueuedBytesOnTheCursors) {
  FakeHost host;
  CPlayUnit unit;
  ASSERT_TRUE(unit.Open(host, kSize, kHalf, 0));
  FakeBuffer& buffer = *host.device.secondary;
  // The write cursor is placed before Start, because Start takes its first write position from it.
  buffer.write = 4000;
  unit.Start();
  EXPECT_EQ(unit.GetWritePosition(), 4000) << "starts at the write cursor";
  // The queue is the way from the play cursor to the write position around the ring. In the third
  // row that is 800 - 352400 + 352800 = 1200. A distance of 0 counts as a full ring, not an empty
  // one. In the last row the position is 178404, more than 176400 past both cursors, so the queue
  // counts as lost.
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
    // The counter runs on over the cases, so only its growth is compared.
    const int before = unit.GetUnderruns();
    EXPECT_EQ(unit.GetQueuedBytes(FALSE), c.queued) << c.what;
    EXPECT_EQ(unit.GetUnderruns() - before, c.underruns) << c.what;
    // After an overrun writing goes on at the device's write cursor, and the queue starts again
    // from 0.
    if (c.underruns) EXPECT_EQ(unit.GetWritePosition(), static_cast<int>(c.write)) << "resynchronised";
  }
  buffer.write = 7000;
  // TRUE forces the same resynchronising without an overrun: the position moves from 2000, where
  // the last case left it, to 7000.
  EXPECT_EQ(unit.GetQueuedBytes(TRUE), 0);
  EXPECT_EQ(unit.GetWritePosition(), 7000);
}

TEST(CPlayUnit, VolumeInHundredthsOfADecibel) {
  FakeHost host;
  CPlayUnit unit;
  ASSERT_TRUE(unit.Open(host, kSize, kHalf, 0));
  // The three rows lie on -10000 * (1 - volume)^2, in hundredths of a decibel: 0.5 gives -2500,
  // which is -25 dB.
  struct Case {
    float volume;
    LONG device;
  } cases[] = {{0.0f, -10000}, {0.5f, -2500}, {1.0f, 0}};
  for (const Case& c : cases) {
    unit.SetVolume(c.volume);
    EXPECT_EQ(unit.GetDeviceVolume(), c.device) << c.volume;
    EXPECT_EQ(host.device.secondary->volume, c.device) << c.volume;
    // The host must get the very number that was set, while GetVolume below is allowed float
    // rounding.
    EXPECT_EQ(host.GetOutputVolume(), c.volume) << "stored back";
  }
  unit.SetVolume(0.5f);
  EXPECT_FLOAT_EQ(unit.GetVolume(), 0.5f);
}

TEST(CPlayUnit, AnUnknownDeviceFallsBackToTheDefault) {
  FakeHost host;
  // A GUID that isn't zero stands for a device the user chose, and Open tries it before it turns
  // to the default.
  host.guid.Data1 = 7;
  host.name = "gone";
  CPlayUnit unit;
  EXPECT_TRUE(unit.Open(host, kSize, kHalf, 0));
  EXPECT_EQ(host.asked, (std::vector<bool>{true, false})) << "the chosen device, then the default";
  EXPECT_EQ(host.guid.Data1, 0u) << "the choice is cleared";
  EXPECT_EQ(host.name, "primary sound-driver");
  // Falling back counts as success, so the user gets no message, unlike in the next test.
  EXPECT_EQ(host.messages, 0);
}

TEST(CPlayUnit, WithoutADeviceTheRingsStillExist) {
  struct NoDevice : FakeHost {
    // Refuses the default device as well as a chosen one, so there is nothing left to fall back
    // to.
    HRESULT CreateDevice(const GUID*, IDirectSound**) override { return DSERR_NODRIVER; }
  } host;
  CPlayUnit unit;
  EXPECT_FALSE(unit.Open(host, kSize, kHalf, 0));
  EXPECT_EQ(host.messages, 1) << "the user is told once";
  // Open fails, but the unit must still answer: the mix ring exists, the queue is empty and the
  // format is filled in.
  ASSERT_NE(unit.GetMixRing(), nullptr);
  EXPECT_EQ(unit.GetQueuedBytes(FALSE), 0);
  EXPECT_EQ(unit.GetFormat()->nAvgBytesPerSec, 176400u);
}

TEST(CPlayUnit, EveryStepGoesToTheTroubleshootingLogWhileItIsOn) {
  struct LoggingHost : FakeHost {
    std::string GetTroubleshootingLog() override { return log; }
    std::string log;
  } host;
  lumira::test::TempDir dir;
  host.log = platform::ToDrivePath(dir.file("trouble.ini"));
  CPlayUnit unit;
  ASSERT_TRUE(unit.Open(host, kSize, kHalf, 0));
  unit.Start();
  struct Key {
    const char* section;
    const char* key;
    const char* value;
  };
  // The values are compared letter by letter, including the two full stops of "O.K..". The digit
  // in the section name is the last argument of Open.
  const Key keys[] = {
      {"DirectSound0", "Create DS-Object", "O.K."},
      {"DirectSound0", "SetCooperative Level", "O.K.."},
      {"DirectSound0", "Get DS-Object Props", "O.K."},
      {"DirectSound0", "setting format on primary buffer", "succeeded."},
  };
  for (const Key& k : keys) {
    char value[64] = {};
    // "(none)" is the default for a missing key, so a step that wasn't logged shows up as that
    // text.
    GetPrivateProfileString(k.section, k.key, "(none)", value, sizeof value, host.log.c_str());
    EXPECT_STREQ(value, k.value) << k.key;
  }
  char driver[64] = {};
  GetPrivateProfileString("DirectSound0", "DS-Driver", "(none)", driver, sizeof driver, host.log.c_str());
  // Either driver kind will do; what matters is that one of them was logged.
  EXPECT_TRUE(std::strcmp(driver, "native.") == 0 || std::strcmp(driver, "emulated.") == 0) << driver;
  char started[64] = {};
  GetPrivateProfileString("DirectSoundPlayStart0", "SecondaryBuffer Play", "(none)", started, sizeof started,
                          host.log.c_str());
  EXPECT_STREQ(started, "(none)") << "a start that succeeds logs no failure";

  // Logging off: nothing is written.
  FakeHost quiet;
  CPlayUnit other;
  // Opened as number 1, this unit would write to a section of its own, so the entries of unit 0 in
  // the same file can't be mistaken for its.
  ASSERT_TRUE(other.Open(quiet, kSize, kHalf, 1));
  char none[64] = {};
  GetPrivateProfileString("DirectSound1", "Create DS-Object", "(none)", none, sizeof none, host.log.c_str());
  EXPECT_STREQ(none, "(none)");
}

// A clock set by hand. What is audible now lies the latency before the sample time, so 150 with a
// latency of 100 gives 50.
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
  // -1 asks for the time by the clock. The peaks at 0 and 50 are used up and the larger one
  // returned; the one at 120 is still to come and stays.
  EXPECT_EQ(peaks.GetPeakAt(-1), 300) << "the largest up to the audible time";
  EXPECT_EQ(peaks.GetCount(), 1u);
  EXPECT_EQ(peaks.GetPeakAt(60), 300) << "nothing new: the last peak again";
  // A new peak replaces the last one even when it is lower: 200 after 300.
  EXPECT_EQ(peaks.GetPeakAt(120), 200);
  peaks.Clear();
  // Clear also forgets the last peak, otherwise 200 would come back here.
  EXPECT_EQ(peaks.GetPeakAt(1000), 0);
}

TEST(CPeakmeterData, NothingIsPushedWhileNoReaderConsumes) {
  Clock clock;
  CPeakmeterData peaks(clock);
  peaks.Push(10, 0);
  clock.now = 201;  // the oldest entry is older than twice the latency
  peaks.Push(20, 201);
  // The entry at 0 is 201 old, over the limit of 2 * 100, so the push is dropped. At exactly 200
  // the next one is taken.
  EXPECT_EQ(peaks.GetCount(), 1u);
  clock.now = 200;
  peaks.Push(20, 200);
  EXPECT_EQ(peaks.GetCount(), 2u);
  // The history is bounded: past 10,000 entries only the newest 1,000 stay.
  clock.latency = 1 << 30;
  // The two entries already there and these 9999 make 10001, so the very last push passes the
  // bound and cuts the history to 1000.
  for (int i = 0; i < 9999; ++i) peaks.Push(i, 300 + i);
  EXPECT_EQ(peaks.GetCount(), 1000u);
}

}  // namespace
