/*
 * Records from an SDL capture device into a ring that the caller polls. SDL's thread enters
 * through SdlCapture::Callback, which passes the bytes to the one attached CaptureBuffer, and that
 * buffer copies them in and moves its cursor. The device lock keeps the callback out while the
 * buffer is attached, forgotten, started or stopped; AudioLock guards the SDL audio state shared
 * through SdlAudio.h. Device and buffer point at each other without owning, so either may be
 * released first and tells the other.
 */
#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kernel/Errors.h"
#include "platform/media/DirectSoundCapture.h"
#include "platform/media/SdlAudio.h"

namespace {

using platform::media::sdl::AudioLock;

constexpr int kCaptureRate = 44100;
// Two channels of 16-bit samples: 2 * 2 = 4 bytes.
constexpr int kCaptureFrameBytes = 4;
// 10 ms, a whole number of milliseconds as the output's period: SDL's
// dummy and disk drivers pace both by it.
constexpr Uint16 kCapturePeriodFrames = 441;
constexpr DWORD kLargestCaptureBuffer = 0x0FFFFFFF;

void LogCapture(const std::string& text) { OutputDebugString(("sound capture: " + text + "\n").c_str()); }

// Null gives false. The block size is checked too, since ring sizes are counted in whole frames of
// it.
bool IsRecordableFormat(const WAVEFORMATEX* format) {
  return format && format->wFormatTag == WAVE_FORMAT_PCM && format->nChannels == 2 &&
         format->nSamplesPerSec == kCaptureRate && format->wBitsPerSample == 16 && format->nBlockAlign == kCaptureFrameBytes;
}

class SdlCapture;

// The size of the ring is fixed at construction and never zero, as CreateCaptureBuffer demands at
// least one frame. The cursor is atomic because callers read it without the device lock.
class CaptureBuffer : public IDirectSoundCaptureBuffer {
 public:
  CaptureBuffer(SdlCapture* device, DWORD bytes) : m_device(device), m_ring(bytes, 0) {}
  ~CaptureBuffer() override;

  // There is no reference count: the first Release destroys the buffer.
  ULONG Release() override {
    delete this;
    return 0;
  }
  HRESULT GetCaps(DSCBCAPS* caps) override {
    if (!caps) return DSERR_INVALIDPARAM;
    *caps = DSCBCAPS{sizeof(DSCBCAPS), 0, Size(), 0};
    return DS_OK;
  }
  HRESULT GetCurrentPosition(DWORD* capture, DWORD* read) override {
    const DWORD cursor = m_write.load();
    if (capture) *capture = cursor;
    if (read) *read = cursor;
    return DS_OK;
  }
  HRESULT GetStatus(DWORD* status) override {
    if (!status) return DSERR_INVALIDPARAM;
    *status = m_capturing.load() ? DSCBSTATUS_CAPTURING | DSCBSTATUS_LOOPING : 0;
    return DS_OK;
  }
  // Hands out pointers into the ring itself and does not pause capture, so Unlock has nothing to
  // copy back. With a ring of 4096 bytes, offset 4000 and 200 bytes give a first part of 96 and a
  // second of 104 from the ring's start.
  HRESULT Lock(DWORD offset, DWORD bytes, void** first, DWORD* firstBytes, void** second, DWORD* secondBytes,
               DWORD flags) override {
    if (!first || !firstBytes) return DSERR_INVALIDPARAM;
    if (flags & DSCBLOCK_ENTIREBUFFER) bytes = Size();
    if (offset >= Size() || bytes == 0 || bytes > Size()) return DSERR_INVALIDPARAM;
    const DWORD head = std::min(bytes, Size() - offset);
    // A wrapped range needs somewhere to hand its second part.
    if (head < bytes && (!second || !secondBytes)) return DSERR_INVALIDPARAM;
    *first = m_ring.data() + offset;
    *firstBytes = head;
    if (second) *second = head < bytes ? m_ring.data() : nullptr;
    if (secondBytes) *secondBytes = bytes - head;
    return DS_OK;
  }
  HRESULT Start(DWORD flags) override;
  HRESULT Stop() override;
  HRESULT Unlock(void* first, DWORD, void*, DWORD) override { return first ? DS_OK : DSERR_INVALIDPARAM; }

  // On SDL's thread, the device locked: the card's bytes into the ring.
  void Take(const Uint8* in, int bytes) {
    if (!m_capturing.load()) return;
    const DWORD size = Size();
    DWORD cursor = m_write.load();
    // A delivery may run past the ring's end and is then split. With 4096 bytes, the cursor at
    // 4000 and 1764 delivered, 96 go to the end and 1668 to the start, leaving the cursor at 1668.
    for (int done = 0; done < bytes;) {
      const int run = static_cast<int>(std::min<DWORD>(static_cast<DWORD>(bytes - done), size - cursor));
      std::memcpy(m_ring.data() + cursor, in + done, static_cast<size_t>(run));
      done += run;
      cursor += static_cast<DWORD>(run);
      // The cursor stays below the size, so a full ring's end is reported as 0.
      if (cursor >= size) cursor = 0;
    }
    // Stored once, after the copying, so a reader never sees a cursor beyond bytes still being
    // written.
    m_write = cursor;
  }
  // Called when the device goes first. From then on Start reports no driver, Stop does nothing,
  // and the destructor leaves the device alone.
  void Detach() { m_device = nullptr; }

 private:
  DWORD Size() const { return static_cast<DWORD>(m_ring.size()); }

  SdlCapture* m_device;
  std::vector<BYTE> m_ring;
  std::atomic<DWORD> m_write{0};
  std::atomic<bool> m_capturing{false};
};

class SdlCapture : public IDirectSoundCapture {
 public:
  static void Callback(void* self, Uint8* in, int bytes) { static_cast<SdlCapture*>(self)->Take(in, bytes); }

  ULONG Release() override {
    // Closing comes first: once it returns the callback no longer runs, so the buffer can be
    // detached and this object deleted.
    SDL_CloseAudioDevice(m_id);
    {
      std::lock_guard lock(AudioLock());
      platform::media::sdl::DeviceClosedLocked();
    }
    if (m_buffer) m_buffer->Detach();
    delete this;
    return 0;
  }
  HRESULT CreateCaptureBuffer(const DSCBUFFERDESC* description, IDirectSoundCaptureBuffer** buffer, void*) override {
    if (!description || !buffer) return DSERR_INVALIDPARAM;
    *buffer = nullptr;
    if (!IsRecordableFormat(description->lpwfxFormat)) return DSERR_BADFORMAT;
    const DWORD bytes = description->dwBufferBytes;
    if (bytes < kCaptureFrameBytes || bytes > kLargestCaptureBuffer || bytes % kCaptureFrameBytes) return DSERR_INVALIDPARAM;
    // DirectSound allows one capture buffer per device object.
    if (m_buffer) return DSERR_ALLOCATED;
    auto* made = new CaptureBuffer(this, bytes);
    // The callback reads m_buffer on SDL's thread, so it is changed only with the device locked.
    SDL_LockAudioDevice(m_id);
    m_buffer = made;
    SDL_UnlockAudioDevice(m_id);
    *buffer = made;
    return DS_OK;
  }
  HRESULT GetCaps(DSCCAPS* caps) override {
    // The caller must fill in dwSize beforehand; another size is refused.
    if (!caps || caps->dwSize != sizeof(DSCCAPS)) return DSERR_INVALIDPARAM;
    *caps = DSCCAPS{sizeof(DSCCAPS), DSCCAPS_EMULDRIVER, WAVE_FORMAT_4S16, 2};
    return DS_OK;
  }

  void Opened(SDL_AudioDeviceID id) { m_id = id; }
  void Lock() { SDL_LockAudioDevice(m_id); }
  void Unlock() { SDL_UnlockAudioDevice(m_id); }
  void Run(bool on) { SDL_PauseAudioDevice(m_id, on ? 0 : 1); }
  // Once this returns, the callback can no longer reach the buffer. The comparison leaves a
  // different attached buffer in place.
  void Forget(CaptureBuffer* buffer) {
    Lock();
    if (m_buffer == buffer) m_buffer = nullptr;
    Unlock();
  }

 private:
  void Take(const Uint8* in, int bytes) {
    if (m_buffer) m_buffer->Take(in, bytes);
  }

  SDL_AudioDeviceID m_id = 0;
  // Not owned: the caller releases it, and its destructor clears this through Forget.
  CaptureBuffer* m_buffer = nullptr;
};

// The body runs before the members are destroyed, so the ring still exists until the callback has
// let go of it.
CaptureBuffer::~CaptureBuffer() {
  if (m_device) m_device->Forget(this);
}

// The flag is set before the device is unpaused, so the first delivery is already kept. The cursor
// is not reset: a restart goes on where the last capture stopped.
HRESULT CaptureBuffer::Start(DWORD flags) {
  if (!(flags & DSCBSTART_LOOPING)) return DSERR_INVALIDPARAM;
  if (!m_device) return DSERR_NODRIVER;
  m_device->Lock();
  m_capturing = true;
  m_device->Unlock();
  m_device->Run(true);
  return DS_OK;
}

HRESULT CaptureBuffer::Stop() {
  if (!m_device) return DS_OK;
  m_device->Lock();
  m_capturing = false;
  m_device->Unlock();
  m_device->Run(false);
  return DS_OK;
}

}  // namespace

HRESULT DirectSoundCaptureEnumerate(LPDSENUMCALLBACKA callback, void* context) {
  return platform::media::sdl::EnumerateDevices(true, "Primary Sound Capture Driver", callback, context);
}

HRESULT DirectSoundCaptureCreate(const GUID* guid, IDirectSoundCapture** device, void*) {
  if (!device) return DSERR_INVALIDPARAM;
  *device = nullptr;
  // Held until the return, as the functions ending in Locked expect, so starting SDL, finding the
  // name and opening happen as one step.
  std::lock_guard lock(AudioLock());
  if (!platform::media::sdl::StartAudioLocked()) return DSERR_NODRIVER;
  // Silence from the dummy driver is no recording.
  if (platform::media::sdl::IsDummyDriverLocked()) return DSERR_NODRIVER;
  std::string name;
  if (!platform::media::sdl::DeviceNameLocked(true, guid, name)) return DSERR_NODRIVER;
  SDL_AudioSpec want{};
  want.freq = kCaptureRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kCapturePeriodFrames;
  want.callback = &SdlCapture::Callback;
  // Made before the device is opened because the spec must carry its address. SDL opens devices
  // paused, so no callback comes before Opened has stored the id and Start has run.
  auto* object = new SdlCapture;
  want.userdata = object;
  SDL_AudioSpec have{};
  // The 1 asks for a capture device, and a null name for the default one. The final 0 permits no
  // change of format, so SDL converts and the callback gets the form asked for.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 1, &want, &have, 0);
  if (id == 0) {
    LogCapture(std::string("cannot open ") + (name.empty() ? "the default capture device" : name) + ": " + SDL_GetError());
    delete object;
    return DSERR_NODRIVER;
  }
  // Reported only after a successful open, to pair with DeviceClosedLocked in Release.
  platform::media::sdl::DeviceOpenedLocked();
  object->Opened(id);
  *device = object;
  return DS_OK;
}
