// The sound capture over SDL: the device list, opening by GUID, the capture
// buffers the engine asks for, and a card fed by the test (SDL's "disk"
// driver reads what the test wrote) whose bytes land in the looping ring.
#include "platform/media/DirectSoundCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

using lumira::test::TempDir;
using lumira::test::WaitUntil;

// Enumeration callback: context is the vector to fill. Each entry records whether a GUID came with
// the name, since the default device is listed with a null one. Returning TRUE asks for the next
// device.
BOOL Collect(GUID* guid, LPCSTR name, LPCSTR, void* context) {
  static_cast<std::vector<std::pair<bool, std::string>>*>(context)->emplace_back(guid != nullptr, name);
  return TRUE;
}

WAVEFORMATEX Pcm() { return WAVEFORMATEX{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0}; }

// Keeps the format pointer without copying what it points to, so the format must outlive the
// description.
DSCBUFFERDESC Description(DWORD bytes, WAVEFORMATEX* format) {
  DSCBUFFERDESC description{};
  description.dwSize = sizeof description;
  description.dwBufferBytes = bytes;
  description.lpwfxFormat = format;
  return description;
}

// SDL's disk driver as the card: it reads what the test wrote.
class DiskCard {
 public:
  // SDL reads these variables when it opens its audio, so a card has to exist before the capture
  // device is created. setenv copies its strings, so the temporary paths may go afterwards.
  explicit DiskCard(const std::string& bytes = std::string(4000, '\1')) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", m_dir.write("in.raw", bytes).c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", m_dir.file("out.raw").c_str(), 1);
  }
  // Leaves the silent driver selected, whatever was set before the card.
  ~DiskCard() {
    unsetenv("SDL_DISKAUDIOFILEIN");
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

 private:
  TempDir m_dir;
};

TEST(DirectSoundCapture, ListsTheDefaultDeviceFirstAndRefusesUnknownGuids) {
  DiskCard card;
  std::vector<std::pair<bool, std::string>> devices;
  ASSERT_EQ(DirectSoundCaptureEnumerate(&Collect, &devices), DS_OK);
  ASSERT_FALSE(devices.empty());
  EXPECT_FALSE(devices[0].first);
  EXPECT_EQ(devices[0].second, "Primary Sound Capture Driver");
  IDirectSoundCapture* device = nullptr;
  // A GUID made from a name that no listed device has.
  const GUID unknown = platform::media::SoundDeviceGuid("no such microphone");
  EXPECT_EQ(DirectSoundCaptureCreate(&unknown, &device, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(device, nullptr);
}

TEST(DirectSoundCapture, TheSilentDriverHasNothingToRecordFrom) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::vector<std::pair<bool, std::string>> devices;
  ASSERT_EQ(DirectSoundCaptureEnumerate(&Collect, &devices), DS_OK);
  EXPECT_TRUE(devices.empty()) << "no entry, not even the primary one";
  IDirectSoundCapture* device = nullptr;
  EXPECT_EQ(DirectSoundCaptureCreate(nullptr, &device, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(device, nullptr);
}

TEST(DirectSoundCapture, RefusesBuffersItCannotFill) {
  DiskCard card;
  IDirectSoundCapture* device = nullptr;
  ASSERT_EQ(DirectSoundCaptureCreate(nullptr, &device, nullptr), DS_OK);
  DSCCAPS caps{};
  caps.dwSize = sizeof caps;
  ASSERT_EQ(device->GetCaps(&caps), DS_OK);
  EXPECT_EQ(caps.dwChannels, 2u);
  EXPECT_TRUE(caps.dwFlags & DSCCAPS_EMULDRIVER);
  WAVEFORMATEX mono = Pcm();
  mono.nChannels = 1;
  WAVEFORMATEX pcm = Pcm();
  // 352800 bytes are two seconds of 176400. Two bytes more is half a frame too many, as a frame
  // takes 4. The rows point at the two formats above, which live until the end of the test.
  struct Row {
    const char* what;
    DSCBUFFERDESC description;
    HRESULT expected;
  } rows[] = {
      {"another format", Description(352800, &mono), DSERR_BADFORMAT},
      {"no format", Description(352800, nullptr), DSERR_BADFORMAT},
      {"not whole frames", Description(352802, &pcm), DSERR_INVALIDPARAM},
      {"empty", Description(0, &pcm), DSERR_INVALIDPARAM},
  };
  for (const Row& row : rows) {
    IDirectSoundCaptureBuffer* buffer = nullptr;
    EXPECT_EQ(device->CreateCaptureBuffer(&row.description, &buffer, nullptr), row.expected) << row.what;
    EXPECT_EQ(buffer, nullptr) << row.what;
  }
  DSCBUFFERDESC good = Description(352800, &pcm);
  IDirectSoundCaptureBuffer* buffer = nullptr;
  ASSERT_EQ(device->CreateCaptureBuffer(&good, &buffer, nullptr), DS_OK);
  IDirectSoundCaptureBuffer* second = nullptr;
  // The first buffer is still held here, and that is what makes the second request fail.
  EXPECT_EQ(device->CreateCaptureBuffer(&good, &second, nullptr), DSERR_ALLOCATED) << "one buffer per device";
  EXPECT_EQ(buffer->Start(0), DSERR_INVALIDPARAM) << "only looping capture";
  buffer->Release();
  device->Release();
}

TEST(DirectSoundCapture, TheCardsBytesLandInTheRingInOrder) {
  // Half a second of frames (n, -n) for the card to deliver.
  constexpr int kFrames = 22050;
  // Each frame holds its own number and its negative, so a lost, shifted or channel-swapped frame
  // would show in the comparison. 22050 frames stay below the 16-bit limit of 32767, so no value
  // wraps.
  std::string bytes(static_cast<size_t>(kFrames) * 4, '\0');
  for (int i = 0; i < kFrames; ++i) {
    const auto left = static_cast<int16_t>(i);
    const auto right = static_cast<int16_t>(-i);
    std::memcpy(&bytes[static_cast<size_t>(i) * 4], &left, 2);
    std::memcpy(&bytes[static_cast<size_t>(i) * 4 + 2], &right, 2);
  }
  DiskCard card(bytes);
  IDirectSoundCapture* device = nullptr;
  ASSERT_EQ(DirectSoundCaptureCreate(nullptr, &device, nullptr), DS_OK);
  WAVEFORMATEX pcm = Pcm();
  // A ring of 10000 frames, less than a quarter second, and smaller than the 88200 bytes the card
  // has to offer.
  DSCBUFFERDESC description = Description(40000, &pcm);
  IDirectSoundCaptureBuffer* buffer = nullptr;
  ASSERT_EQ(device->CreateCaptureBuffer(&description, &buffer, nullptr), DS_OK);
  // Starts at 1 so that the 0 expected below must come from the call.
  DWORD status = 1;
  ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, 0u);
  ASSERT_EQ(buffer->Start(DSCBSTART_LOOPING), DS_OK);
  ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
  EXPECT_TRUE(status & DSCBSTATUS_CAPTURING);
  DWORD read = 0;
  // Bytes before the read position are ready to be read, so at 20000 the first half of the ring is
  // filled. The capture position is not needed and is passed as null.
  ASSERT_TRUE(WaitUntil([&] {
    buffer->GetCurrentPosition(nullptr, &read);
    return read >= 20000;
  }));
  // Stopped before the lock, so that the card does not write into the ring while it is compared.
  EXPECT_EQ(buffer->Stop(), DS_OK);
  void* first = nullptr;
  void* second = nullptr;
  DWORD firstBytes = 0, secondBytes = 0;
  ASSERT_EQ(buffer->Lock(0, 20000, &first, &firstBytes, &second, &secondBytes, 0), DS_OK);
  EXPECT_EQ(firstBytes, 20000u);
  // The range ends before the ring does, so there is no second part.
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(std::memcmp(first, bytes.data(), 20000), 0) << "the ring starts with the card's first bytes";
  buffer->Unlock(first, firstBytes, second, secondBytes);
  // A range across the ring's end comes in two parts.
  ASSERT_EQ(buffer->Lock(39000, 2000, &first, &firstBytes, &second, &secondBytes, 0), DS_OK);
  // 39000 + 2000 runs 1000 bytes past the ring's 40000: the first part covers the last 1000 bytes,
  // the second the 1000 at the start.
  EXPECT_EQ(firstBytes, 1000u);
  EXPECT_EQ(secondBytes, 1000u);
  buffer->Release();
  device->Release();
}

}  // namespace
