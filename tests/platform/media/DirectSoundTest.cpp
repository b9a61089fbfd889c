// The sound output over SDL's dummy driver: the device list, opening by
// GUID, the buffers the play engine asks for, and a card that takes the
// looping buffer's bytes while it plays.
#include "platform/media/DirectSound.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/TestClock.h"
#include "tests/support/TestClockScope.h"
#include "tests/support/WaitUntil.h"

namespace {

struct Listed {
  bool hasGuid;
  GUID guid;
  std::string name;
};

BOOL CollectOutputDevice(GUID* guid, LPCSTR name, LPCSTR, void* context) {
  static_cast<std::vector<Listed>*>(context)->push_back({guid != nullptr, guid ? *guid : GUID{}, name});
  return TRUE;
}

WAVEFORMATEX StereoPcm() { return WAVEFORMATEX{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0}; }

// The default device with a looping buffer playing on it, both let go at
// the end of the scope.
struct PlayingCard {
  IDirectSound* device = nullptr;
  IDirectSoundBuffer* buffer = nullptr;
  ~PlayingCard() {
    if (buffer) {
      buffer->Stop();
      buffer->Release();
    }
    if (device) device->Release();
  }
};

void Play(PlayingCard& card, DWORD bytes) {
  ASSERT_EQ(DirectSoundCreate(nullptr, &card.device, nullptr), DS_OK);
  WAVEFORMATEX pcm = StereoPcm();
  DSBUFFERDESC description{sizeof(DSBUFFERDESC), 0, bytes, 0, &pcm, {}};
  ASSERT_EQ(card.device->CreateSoundBuffer(&description, &card.buffer, nullptr), DS_OK);
  ASSERT_EQ(card.buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
}

class DirectSoundTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(DirectSoundTest, TheListStartsWithTheDefaultDevice) {
  std::vector<Listed> devices;
  ASSERT_EQ(DirectSoundEnumerate(&CollectOutputDevice, &devices), DS_OK);
  ASSERT_FALSE(devices.empty());
  EXPECT_FALSE(devices[0].hasGuid);
  EXPECT_EQ(devices[0].name, "Primary Sound Driver");
  for (size_t i = 1; i < devices.size(); ++i) {
    const GUID again = platform::media::SoundDeviceGuid(devices[i].name.c_str());
    EXPECT_EQ(std::memcmp(&again, &devices[i].guid, sizeof again), 0) << "the name decides the GUID";
  }
  const GUID a = platform::media::SoundDeviceGuid("Speakers");
  const GUID b = platform::media::SoundDeviceGuid("Headphones");
  const GUID zero{};
  EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0);
  EXPECT_NE(std::memcmp(&a, &zero, sizeof a), 0) << "never the default device's zero";
}

// Listing the cards at the start leaves no driver running while nothing
// plays (a real one keeps a thread that looks for new cards every second);
// a card opened afterwards brings it up and plays, and a list taken while
// it plays leaves it playing.
TEST_F(DirectSoundTest, AListLeavesNoDriverUpUntilACardOpens) {
  std::vector<Listed> devices;
  ASSERT_EQ(DirectSoundEnumerate(&CollectOutputDevice, &devices), DS_OK);
  ASSERT_FALSE(devices.empty());
  EXPECT_EQ(SDL_GetCurrentAudioDriver(), nullptr) << "the driver went down after the list";
  PlayingCard card;
  Play(card, 17640);
  const auto position = [&card] {
    DWORD play = 0, write = 0;
    card.buffer->GetCurrentPosition(&play, &write);
    return play;
  };
  ASSERT_TRUE(lumira::test::WaitUntil([&] { return position() != 0; })) << "the card plays";
  devices.clear();
  ASSERT_EQ(DirectSoundEnumerate(&CollectOutputDevice, &devices), DS_OK);
  EXPECT_NE(SDL_GetCurrentAudioDriver(), nullptr) << "a list taken while a card plays leaves the driver up";
  const DWORD before = position();
  EXPECT_TRUE(lumira::test::WaitUntil([&] { return position() != before; })) << "the card plays on";
}

TEST_F(DirectSoundTest, OpeningByGuid) {
  IDirectSound* device = nullptr;
  const GUID unknown = platform::media::SoundDeviceGuid("no such card");
  EXPECT_EQ(DirectSoundCreate(&unknown, &device, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(device, nullptr);
  const GUID zero{};
  ASSERT_EQ(DirectSoundCreate(&zero, &device, nullptr), DS_OK) << "zero: the default device";
  DSCAPS caps{};
  caps.dwSize = sizeof caps;
  ASSERT_EQ(device->GetCaps(&caps), DS_OK);
  EXPECT_TRUE(caps.dwFlags & DSCAPS_EMULDRIVER);
  EXPECT_EQ(device->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
  device->Release();
}

TEST_F(DirectSoundTest, BuffersTheEngineAsksFor) {
  IDirectSound* device = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
  WAVEFORMATEX pcm = StereoPcm();
  WAVEFORMATEX mono = pcm;
  mono.nChannels = 1;
  mono.nBlockAlign = 2;
  struct Case {
    DWORD flags, bytes;
    WAVEFORMATEX* format;
    HRESULT result;
    const char* what;
  } cases[] = {
      {DSBCAPS_PRIMARYBUFFER | DSBCAPS_LOCHARDWARE, 0, nullptr, DSERR_UNSUPPORTED, "no hardware mixing"},
      {DSBCAPS_PRIMARYBUFFER, 0, nullptr, DS_OK, "a software primary buffer"},
      {DSBCAPS_CTRLVOLUME | DSBCAPS_LOCSOFTWARE, 8820, &pcm, DS_OK, "a secondary buffer"},
      {DSBCAPS_CTRLVOLUME, 8820, &mono, DSERR_BADFORMAT, "only 44.1 kHz 16-bit stereo"},
      {DSBCAPS_CTRLVOLUME, 8822, &pcm, DSERR_INVALIDPARAM, "whole frames only"},
      {DSBCAPS_CTRLVOLUME, 0, &pcm, DSERR_INVALIDPARAM, "no size"},
  };
  for (const Case& c : cases) {
    DSBUFFERDESC description{};
    description.dwSize = sizeof description;
    description.dwFlags = c.flags;
    description.dwBufferBytes = c.bytes;
    description.lpwfxFormat = c.format;
    IDirectSoundBuffer* buffer = nullptr;
    EXPECT_EQ(device->CreateSoundBuffer(&description, &buffer, nullptr), c.result) << c.what;
    EXPECT_EQ(buffer != nullptr, c.result == DS_OK) << c.what;
    if (buffer) buffer->Release();
  }
  device->Release();
}

TEST_F(DirectSoundTest, TheCardTakesTheLoopingBuffer) {
  IDirectSound* device = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
  WAVEFORMATEX pcm = StereoPcm();
  DSBUFFERDESC description{sizeof(DSBUFFERDESC), DSBCAPS_CTRLVOLUME, 17640, 0, &pcm, {}};
  IDirectSoundBuffer* buffer = nullptr;
  ASSERT_EQ(device->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
  void* first = nullptr;
  void* second = nullptr;
  DWORD firstBytes = 0, secondBytes = 0;
  ASSERT_EQ(buffer->Lock(17000, 1280, &first, &firstBytes, &second, &secondBytes, 0), DS_OK);
  EXPECT_EQ(firstBytes, 640u) << "up to the end";
  EXPECT_EQ(secondBytes, 640u) << "the rest from the start";
  buffer->Unlock(first, firstBytes, second, secondBytes);
  EXPECT_EQ(buffer->SetVolume(-10001), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_INVALIDPARAM) << "only looping play";
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  DWORD status = 0;
  buffer->GetStatus(&status);
  EXPECT_TRUE(status & DSBSTATUS_PLAYING);
  DWORD play = 0, write = 0;
  ASSERT_TRUE(lumira::test::WaitUntil([&] {
    buffer->GetCurrentPosition(&play, &write);
    return play != 0;
  })) << "the card takes bytes";
  EXPECT_EQ(play % 4, 0u);
  EXPECT_EQ(write, (play + 1764) % 17640) << "one SDL period ahead";
  buffer->Stop();
  buffer->Release();
  device->Release();
}

TEST_F(DirectSoundTest, TheSilentCardPlaysNoFasterThanRealTime) {
  // Every clock that follows the audio (slideshows, films) runs at the
  // card's pace; on the silent driver that pace is SDL's wait per period.
  PlayingCard card;
  ASSERT_NO_FATAL_FAILURE(Play(card, 176400 * 10));
  IDirectSoundBuffer* buffer = card.buffer;
  DWORD start = 0;
  ASSERT_TRUE(lumira::test::WaitUntil([&] { return buffer->GetCurrentPosition(&start, nullptr) == DS_OK && start; }));
  const auto began = std::chrono::steady_clock::now();
  DWORD play = start;
  constexpr DWORD kPlayed = 176400 * 3 / 2;  // a second and a half
  ASSERT_TRUE(lumira::test::WaitUntil([&] {
    buffer->GetCurrentPosition(&play, nullptr);
    return play - start >= kPlayed;
  }, std::chrono::seconds(30)));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // A loaded machine only makes it slower; faster is the fault.
  EXPECT_GE(seconds, 1.5 * 0.97) << (play - start) / 176400.0 << " s of audio in " << seconds << " s";
}

TEST_F(DirectSoundTest, TheSilentCardFollowsTheClockNotItsWakeUps) {
  // SDL's silent driver sleeps a period after each callback, late on a
  // loaded machine; its cursor follows the program's clock instead. With
  // the clock standing still the callbacks go on but take nothing; each
  // step of the clock moves the cursor by exactly that much sound.
  platform::TestClock clock(5000);
  const lumira::test::TestClockScope scope(clock);
  PlayingCard card;
  ASSERT_NO_FATAL_FAILURE(Play(card, 176400 * 10));
  IDirectSoundBuffer* buffer = card.buffer;
  // Steps that are no whole number of periods: a cursor moved a period a
  // callback never lands on these bytes. A stall of two seconds moves it a
  // quarter of a second.
  struct Step {
    uint64_t ms;
    DWORD bytes;
  } steps[] = {{123, 5424 * 4}, {234, 15743 * 4}, {7, 16052 * 4}, {2000, 27077 * 4}};
  DWORD play = 0;
  for (const Step& step : steps) {
    clock.AdvanceMilliseconds(step.ms);
    EXPECT_TRUE(lumira::test::WaitUntil([&] {
      buffer->GetCurrentPosition(&play, nullptr);
      return play >= step.bytes;
    })) << "after a step of " << step.ms << " ms the cursor stands at " << play;
    buffer->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, step.bytes) << "after a step of " << step.ms << " ms";
  }
}

// The engine writes the ring while SDL's thread plays it: every write of a
// locked range is whole before the card reads it (ThreadSanitizer's build
// checks the ordering; here the card must go on taking bytes throughout).
TEST_F(DirectSoundTest, TheRingIsWrittenWhileItPlays) {
  IDirectSound* device = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
  WAVEFORMATEX pcm = StereoPcm();
  DSBUFFERDESC description{sizeof(DSBUFFERDESC), 0, 8192, 0, &pcm, {}};
  IDirectSoundBuffer* buffer = nullptr;
  ASSERT_EQ(device->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  DWORD start = 0;
  buffer->GetCurrentPosition(&start, nullptr);
  int wraps = 0;
  DWORD last = start;
  for (int block = 0; wraps < 2; ++block) {
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstBytes = 0, secondBytes = 0;
    const DWORD at = static_cast<DWORD>(block % 8) * 1024;
    ASSERT_EQ(buffer->Lock(at, 1024, &first, &firstBytes, &second, &secondBytes, 0), DS_OK);
    std::memset(first, block & 0x7F, firstBytes);
    ASSERT_EQ(buffer->Unlock(first, firstBytes, second, secondBytes), DS_OK);
    ASSERT_EQ(buffer->Lock(0, 0, &first, &firstBytes, &second, &secondBytes, DSBLOCK_ENTIREBUFFER), DS_OK);
    EXPECT_EQ(firstBytes, 8192u);
    ASSERT_EQ(buffer->Unlock(first, firstBytes, second, secondBytes), DS_OK);
    ASSERT_TRUE(lumira::test::WaitUntil([&] {
      DWORD play = 0;
      buffer->GetCurrentPosition(&play, nullptr);
      if (play == last) return false;
      if (play < last) ++wraps;
      last = play;
      return true;
    })) << "the card goes on taking bytes after block " << block;
  }
  buffer->Stop();
  buffer->Release();
  device->Release();
}

}  // namespace
