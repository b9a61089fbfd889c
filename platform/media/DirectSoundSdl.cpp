#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kernel/Clock.h"
#include "platform/kernel/Errors.h"
#include "platform/media/AlsaMessages.h"
#include "platform/media/DirectSound.h"
#include "platform/media/SdlAudio.h"
#include "platform/media/WallClockPace.h"

namespace {

constexpr int kDirectSoundSdlRate = 44100;
constexpr int kDirectSoundSdlFrameBytes = 4;
// 10 ms: close to the engine's write cursor, and a whole number of
// milliseconds, which SDL's dummy and disk drivers wait per period (a
// period of 5.8 ms waited as 5 made every clock that follows the audio
// run 16 % fast there, slideshows and films included).
constexpr Uint16 kPeriodFrames = 441;
// The most the silent driver's cursor leaps after a stall: a quarter of a
// second, well within what the engine writes ahead of it.
constexpr int64_t kLongestCatchUpFrames = kDirectSoundSdlRate / 4;
constexpr DWORD kLargestBuffer = 0x0FFFFFFF;

std::mutex g_audioLock;
bool g_audioUp = false;
std::string g_driver;
// The driver asked for when audio came up, and the devices open on it.
std::string g_asked;
int g_openDevices = 0;

void Log(const std::string& text) { OutputDebugString(("sound output: " + text + "\n").c_str()); }

// SDL's audio, brought up once; without a usable driver the silent one.
bool StartAudio() {
  const char* asked = SDL_getenv("SDL_AUDIODRIVER");
  // A new choice of driver takes effect once no device is open on the old.
  if (g_audioUp && g_openDevices == 0 && (asked ? asked : "") != g_asked) {
    SDL_AudioQuit();
    g_audioUp = false;
  }
  if (g_audioUp) return true;
  g_asked = asked ? asked : "";
  platform::media::RouteAlsaMessagesToDebugOutput();
  if (SDL_AudioInit(nullptr) != 0) {
    Log(std::string("no audio driver (") + SDL_GetError() + "); the dummy driver plays silently");
    if (SDL_AudioInit("dummy") != 0) return false;
  }
  g_audioUp = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  g_driver = driver ? driver : "";
  return true;
}

bool SwitchToDummy() {
  if (g_driver == "dummy") return false;
  Log("the " + g_driver + " driver opens no device; the dummy driver plays silently");
  SDL_AudioQuit();
  g_audioUp = false;
  if (SDL_AudioInit("dummy") != 0) return false;
  g_audioUp = true;
  g_driver = "dummy";
  return true;
}

bool IsPlayableFormat(const WAVEFORMATEX* format) {
  return format && format->wFormatTag == WAVE_FORMAT_PCM && format->nChannels == 2 &&
         format->nSamplesPerSec == kDirectSoundSdlRate && format->wBitsPerSample == 16 && format->nBlockAlign == kDirectSoundSdlFrameBytes;
}

float GainOf(LONG volume) {
  if (volume <= DSBVOLUME_MIN) return 0.0f;
  if (volume >= DSBVOLUME_MAX) return 1.0f;
  return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

class SdlDevice;

class PrimaryBuffer : public IDirectSoundBuffer {
 public:
  ULONG Release() override {
    delete this;
    return 0;
  }
  HRESULT GetCaps(DSBCAPS* caps) override {
    if (!caps) return DSERR_INVALIDPARAM;
    *caps = DSBCAPS{sizeof(DSBCAPS), DSBCAPS_PRIMARYBUFFER | DSBCAPS_LOCSOFTWARE, 0, 0, 0};
    return DS_OK;
  }
  HRESULT GetCurrentPosition(DWORD* play, DWORD* write) override {
    if (play) *play = 0;
    if (write) *write = 0;
    return DS_OK;
  }
  HRESULT GetStatus(DWORD* status) override {
    if (!status) return DSERR_INVALIDPARAM;
    *status = m_playing ? DSBSTATUS_PLAYING | DSBSTATUS_LOOPING : 0;
    return DS_OK;
  }
  HRESULT GetVolume(LONG* volume) override {
    if (!volume) return DSERR_INVALIDPARAM;
    *volume = 0;
    return DS_OK;
  }
  // The primary buffer only carries the device's format here.
  HRESULT Lock(DWORD, DWORD, void**, DWORD*, void**, DWORD*, DWORD) override { return DSERR_INVALIDCALL; }
  HRESULT Unlock(void*, DWORD, void*, DWORD) override { return DSERR_INVALIDCALL; }
  HRESULT Play(DWORD, DWORD, DWORD) override {
    m_playing = true;
    return DS_OK;
  }
  HRESULT SetCurrentPosition(DWORD) override { return DSERR_INVALIDCALL; }
  HRESULT SetFormat(const WAVEFORMATEX* format) override { return IsPlayableFormat(format) ? DS_OK : DSERR_BADFORMAT; }
  HRESULT SetVolume(LONG) override { return DS_OK; }
  HRESULT Stop() override {
    m_playing = false;
    return DS_OK;
  }

 private:
  bool m_playing = false;
};

class SecondaryBuffer : public IDirectSoundBuffer {
 public:
  SecondaryBuffer(SdlDevice* device, DWORD bytes) : m_device(device), m_ring(bytes, 0) {}
  ~SecondaryBuffer() override;

  ULONG Release() override {
    delete this;
    return 0;
  }
  HRESULT GetCaps(DSBCAPS* caps) override {
    if (!caps) return DSERR_INVALIDPARAM;
    *caps = DSBCAPS{sizeof(DSBCAPS), m_flags, Size(), 0, 0};
    return DS_OK;
  }
  HRESULT GetCurrentPosition(DWORD* play, DWORD* write) override;
  HRESULT GetStatus(DWORD* status) override {
    if (!status) return DSERR_INVALIDPARAM;
    *status = m_playing.load() ? DSBSTATUS_PLAYING | DSBSTATUS_LOOPING : 0;
    return DS_OK;
  }
  HRESULT GetVolume(LONG* volume) override {
    if (!volume) return DSERR_INVALIDPARAM;
    *volume = m_volume.load();
    return DS_OK;
  }
  HRESULT Lock(DWORD offset, DWORD bytes, void** first, DWORD* firstBytes, void** second, DWORD* secondBytes,
               DWORD flags) override {
    if (!first || !firstBytes) return DSERR_INVALIDPARAM;
    if (flags & DSBLOCK_ENTIREBUFFER) bytes = Size();
    if (offset >= Size() || bytes == 0 || bytes > Size()) return DSERR_INVALIDPARAM;
    const DWORD head = std::min(bytes, Size() - offset);
    *first = m_ring.data() + offset;
    *firstBytes = head;
    if (second) *second = head < bytes ? m_ring.data() : nullptr;
    if (secondBytes) *secondBytes = bytes - head;
    // A wrapped range needs somewhere to hand its second part.
    if (head < bytes && !second) return DSERR_INVALIDPARAM;
    // SDL's thread reads the ring while the caller writes the locked range;
    // unlike the hardware mixer it stands in for, it waits for the Unlock,
    // so that it never plays a half-written block.
    LockDevice();
    return DS_OK;
  }
  HRESULT Unlock(void* first, DWORD, void*, DWORD) override {
    if (!first) return DSERR_INVALIDPARAM;
    UnlockDevice();
    return DS_OK;
  }
  HRESULT Play(DWORD, DWORD, DWORD flags) override;
  HRESULT SetCurrentPosition(DWORD position) override;
  HRESULT SetFormat(const WAVEFORMATEX*) override { return DSERR_INVALIDCALL; }
  HRESULT SetVolume(LONG volume) override {
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
    m_volume = volume;
    return DS_OK;
  }
  HRESULT Stop() override;

  // On SDL's thread, the device locked: `bytes` of sound go out, and the
  // cursor moves on by `played` bytes (more or fewer on a paced output).
  void Fill(Uint8* out, int bytes, DWORD played) {
    const float gain = GainOf(m_volume.load());
    const DWORD size = Size();
    const DWORD from = m_play.load();
    DWORD cursor = from;
    auto* samples = reinterpret_cast<Sint16*>(out);
    for (int done = 0; done < bytes;) {
      const int run = static_cast<int>(std::min<DWORD>(static_cast<DWORD>(bytes - done), size - cursor));
      std::memcpy(out + done, m_ring.data() + cursor, static_cast<size_t>(run));
      done += run;
      cursor += static_cast<DWORD>(run);
      if (cursor >= size) cursor = 0;
    }
    if (gain != 1.0f)
      for (int i = 0; i < bytes / 2; ++i) samples[i] = static_cast<Sint16>(samples[i] * gain);
    m_play = static_cast<DWORD>((static_cast<uint64_t>(from) + played) % size);
  }
  bool IsPlaying() const { return m_playing.load(); }
  void Detach() { m_device = nullptr; }
  void SetFlags(DWORD flags) { m_flags = flags; }

 private:
  DWORD Size() const { return static_cast<DWORD>(m_ring.size()); }
  void LockDevice();
  void UnlockDevice();

  SdlDevice* m_device;
  // The device lock held between Lock and Unlock (the engine's thread only).
  bool m_deviceLocked = false;
  std::vector<BYTE> m_ring;
  std::atomic<DWORD> m_play{0};
  std::atomic<bool> m_playing{false};
  std::atomic<LONG> m_volume{0};
  DWORD m_flags = 0;
};

class SdlDevice : public IDirectSound {
 public:
  explicit SdlDevice(SDL_AudioDeviceID id, int periodBytes) : m_id(id), m_periodBytes(periodBytes) {}

  static void Callback(void* self, Uint8* out, int bytes) { static_cast<SdlDevice*>(self)->Fill(out, bytes); }

  ULONG Release() override {
    SDL_CloseAudioDevice(m_id);
    {
      std::lock_guard lock(g_audioLock);
      --g_openDevices;
    }
    for (SecondaryBuffer* buffer : m_buffers) buffer->Detach();
    delete this;
    return 0;
  }
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer, void*) override {
    if (!description || !buffer) return DSERR_INVALIDPARAM;
    *buffer = nullptr;
    if (description->dwFlags & DSBCAPS_LOCHARDWARE) return DSERR_UNSUPPORTED;
    if (description->dwFlags & DSBCAPS_PRIMARYBUFFER) {
      if (description->dwBufferBytes != 0 || description->lpwfxFormat) return DSERR_INVALIDPARAM;
      *buffer = new PrimaryBuffer;
      return DS_OK;
    }
    if (!IsPlayableFormat(description->lpwfxFormat)) return DSERR_BADFORMAT;
    const DWORD bytes = description->dwBufferBytes;
    if (bytes < kDirectSoundSdlFrameBytes || bytes > kLargestBuffer || bytes % kDirectSoundSdlFrameBytes) return DSERR_INVALIDPARAM;
    auto* made = new SecondaryBuffer(this, bytes);
    made->SetFlags((description->dwFlags & ~DSBCAPS_LOCHARDWARE) | DSBCAPS_LOCSOFTWARE);
    SDL_LockAudioDevice(m_id);
    m_buffers.push_back(made);
    SDL_UnlockAudioDevice(m_id);
    *buffer = made;
    return DS_OK;
  }
  HRESULT GetCaps(DSCAPS* caps) override {
    if (!caps || caps->dwSize != sizeof(DSCAPS)) return DSERR_INVALIDPARAM;
    *caps = DSCAPS{};
    caps->dwSize = sizeof(DSCAPS);
    caps->dwFlags = DSCAPS_EMULDRIVER;
    caps->dwMinSecondarySampleRate = kDirectSoundSdlRate;
    caps->dwMaxSecondarySampleRate = kDirectSoundSdlRate;
    caps->dwPrimaryBuffers = 1;
    return DS_OK;
  }
  // Nothing is exclusive here; any level a window asks for is granted.
  HRESULT SetCooperativeLevel(HWND, DWORD level) override {
    return level >= DSSCL_NORMAL && level <= 3 ? DS_OK : DSERR_INVALIDPARAM;
  }

  // `paced`: the driver has no clock of its own, and real time moves the
  // cursor (the silent driver; the disk driver's file must keep every frame
  // it is given, so its pace stays the driver's).
  void Opened(SDL_AudioDeviceID id, int periodBytes, bool paced) {
    m_id = id;
    m_periodBytes = periodBytes;
    if (paced) m_pace = std::make_unique<platform::media::WallClockPace>(kDirectSoundSdlRate, kLongestCatchUpFrames);
  }
  int PeriodBytes() const { return m_periodBytes; }
  void Lock() { SDL_LockAudioDevice(m_id); }
  void Unlock() { SDL_UnlockAudioDevice(m_id); }
  void Started() {
    Lock();
    if (m_pace && !m_pace->Started()) m_pace->Start(platform::Clock::Current().MonotonicNanoseconds());
    Unlock();
    SDL_PauseAudioDevice(m_id, 0);
  }
  void Forget(SecondaryBuffer* buffer) {
    Lock();
    std::erase(m_buffers, buffer);
    Unlock();
  }

 private:
  void Fill(Uint8* out, int bytes) {
    // The pace is taken with no buffer playing too, so that one started
    // later does not leap over the silence before it.
    const DWORD played = m_pace ? static_cast<DWORD>(m_pace->Take(platform::Clock::Current().MonotonicNanoseconds()) *
                                                    kDirectSoundSdlFrameBytes)
                                : static_cast<DWORD>(bytes);
    // Only the first playing buffer sounds: the engine plays one per device.
    for (SecondaryBuffer* buffer : m_buffers) {
      if (buffer->IsPlaying()) {
        buffer->Fill(out, bytes, played);
        return;
      }
    }
    std::memset(out, 0, static_cast<size_t>(bytes));
  }

  SDL_AudioDeviceID m_id;
  int m_periodBytes;
  std::unique_ptr<platform::media::WallClockPace> m_pace;
  std::vector<SecondaryBuffer*> m_buffers;
};

SecondaryBuffer::~SecondaryBuffer() {
  UnlockDevice();
  if (m_device) m_device->Forget(this);
}

void SecondaryBuffer::LockDevice() {
  if (!m_device || m_deviceLocked) return;
  m_device->Lock();
  m_deviceLocked = true;
}

void SecondaryBuffer::UnlockDevice() {
  if (!m_deviceLocked) return;
  m_deviceLocked = false;
  if (m_device) m_device->Unlock();
}

HRESULT SecondaryBuffer::GetCurrentPosition(DWORD* play, DWORD* write) {
  const DWORD cursor = m_play.load();
  if (play) *play = cursor;
  if (write) {
    const DWORD ahead = m_playing.load() && m_device ? static_cast<DWORD>(m_device->PeriodBytes()) : 0;
    *write = (cursor + ahead) % Size();
  }
  return DS_OK;
}

HRESULT SecondaryBuffer::Play(DWORD, DWORD, DWORD flags) {
  // Only looping play is offered: the engine writes a ring.
  if (!(flags & DSBPLAY_LOOPING)) return DSERR_INVALIDPARAM;
  if (!m_device) return DSERR_NODRIVER;
  m_device->Lock();
  m_playing = true;
  m_device->Unlock();
  m_device->Started();
  return DS_OK;
}

HRESULT SecondaryBuffer::SetCurrentPosition(DWORD position) {
  if (position >= Size()) return DSERR_INVALIDPARAM;
  if (m_device) m_device->Lock();
  m_play = position - position % kDirectSoundSdlFrameBytes;
  if (m_device) m_device->Unlock();
  return DS_OK;
}

HRESULT SecondaryBuffer::Stop() {
  if (m_device) m_device->Lock();
  m_playing = false;
  if (m_device) m_device->Unlock();
  return DS_OK;
}

struct NamedDevice {
  std::string name;
  GUID guid;
};

std::vector<NamedDevice> ListDevices(bool capture) {
  std::vector<NamedDevice> devices;
  const int count = SDL_GetNumAudioDevices(capture ? 1 : 0);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, capture ? 1 : 0);
    if (name) devices.push_back({name, platform::media::SoundDeviceGuid(name)});
  }
  return devices;
}

}  // namespace

namespace platform::media {

namespace sdl {
std::mutex& AudioLock() { return g_audioLock; }
bool StartAudioLocked() { return StartAudio(); }
void DeviceOpenedLocked() { ++g_openDevices; }
void DeviceClosedLocked() { --g_openDevices; }
bool IsDummyDriverLocked() { return g_driver == "dummy"; }

bool DeviceNameLocked(bool capture, const GUID* guid, std::string& name) {
  name.clear();
  static const GUID zero{};
  if (!guid || std::memcmp(guid, &zero, sizeof zero) == 0) return true;
  for (const NamedDevice& listed : ListDevices(capture)) {
    if (std::memcmp(&listed.guid, guid, sizeof *guid) == 0) {
      name = listed.name;
      return true;
    }
  }
  return false;
}

HRESULT EnumerateDevices(bool capture, const char* primary, LPDSENUMCALLBACKA callback, void* context) {
  if (!callback) return DSERR_INVALIDPARAM;
  std::vector<NamedDevice> devices;
  {
    std::lock_guard lock(g_audioLock);
    if (!StartAudio()) return DSERR_NODRIVER;
    devices = ListDevices(capture);
    // Listed, the driver goes down again while nothing plays or records:
    // up, it keeps a thread that looks for new devices every second, the
    // larger part of what the program does at rest. The next device that
    // opens brings it up.
    if (g_openDevices == 0) {
      SDL_AudioQuit();
      g_audioUp = false;
    }
    // The dummy driver "captures" silence: a machine without a card has
    // nothing to record from, and the list says so by being empty.
    if (capture && (devices.empty() || g_driver == "dummy")) return DS_OK;
  }
  if (!callback(nullptr, primary, "", context)) return DS_OK;
  for (NamedDevice& device : devices)
    if (!callback(&device.guid, device.name.c_str(), "", context)) break;
  return DS_OK;
}
}  // namespace sdl

GUID SoundDeviceGuid(const char* name) {
  // Two FNV-1a hashes of the name with different offsets fill the 16 bytes.
  auto hash = [name](uint64_t value) {
    for (const char* p = name ? name : ""; *p; ++p) value = (value ^ static_cast<unsigned char>(*p)) * 0x100000001b3ull;
    return value;
  };
  const uint64_t high = hash(0xcbf29ce484222325ull);
  const uint64_t low = hash(0x84222325cbf29ce4ull) | 1;
  GUID guid{};
  guid.Data1 = static_cast<DWORD>(high >> 32);
  guid.Data2 = static_cast<WORD>(high >> 16);
  guid.Data3 = static_cast<WORD>(high);
  for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<BYTE>(low >> (8 * i));
  return guid;
}

const char* CurrentSoundDriver() {
  std::lock_guard lock(g_audioLock);
  static std::string copy;
  copy = g_driver;
  return copy.c_str();
}

}  // namespace platform::media

HRESULT DirectSoundEnumerate(LPDSENUMCALLBACKA callback, void* context) {
  return platform::media::sdl::EnumerateDevices(false, "Primary Sound Driver", callback, context);
}

HRESULT DirectSoundCreate(const GUID* guid, IDirectSound** device, void*) {
  if (!device) return DSERR_INVALIDPARAM;
  *device = nullptr;
  std::lock_guard lock(g_audioLock);
  if (!StartAudio()) return DSERR_NODRIVER;
  std::string name;
  if (!platform::media::sdl::DeviceNameLocked(false, guid, name)) return DSERR_NODRIVER;
  SDL_AudioSpec want{};
  want.freq = kDirectSoundSdlRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kPeriodFrames;
  want.callback = &SdlDevice::Callback;
  // The device object is made first, so that the callback has its owner.
  auto* object = new SdlDevice(0, kPeriodFrames * kDirectSoundSdlFrameBytes);
  want.userdata = object;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 0, &want, &have, 0);
  if (id == 0 && name.empty() && SwitchToDummy()) id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    Log(std::string("cannot open ") + (name.empty() ? "the default device" : name) + ": " + SDL_GetError());
    delete object;
    return DSERR_NODRIVER;
  }
  ++g_openDevices;
  // The format as a reader of the raw output (sox, a recorder of the "disk"
  // driver) needs it.
  Log("the " + g_driver + " driver opened a device: " + std::to_string(have.freq) + " Hz, " +
      std::to_string(have.channels) + " channels, " + (SDL_AUDIO_ISSIGNED(have.format) ? "signed" : "unsigned") +
      " " + std::to_string(SDL_AUDIO_BITSIZE(have.format)) + "-bit " +
      (SDL_AUDIO_ISBIGENDIAN(have.format) ? "big" : "little") + "-endian" +
      (SDL_AUDIO_ISFLOAT(have.format) ? " float" : " integer"));
  // Devices open paused: no callback has run yet.
  object->Opened(id, static_cast<int>(have.samples) * kDirectSoundSdlFrameBytes, g_driver == "dummy");
  *device = object;
  return DS_OK;
}
