#pragma once
// The sound input the capture engine reads: the capture device list, a
// capture device object and its looping capture buffer.
//
// Over SDL2 capture. Every device records 44,100 Hz 16-bit stereo (SDL
// converts from the card), so a buffer of another format is refused. SDL's
// callback only copies what the card delivered into the ring; the capture
// and read cursors are both the byte after the last one delivered, since
// nothing is held back by the card. Without a sound server the "dummy"
// driver records silence (the "disk" driver reads a file), so the program
// and its tests still record.
//
// The interfaces are abstract so that a test can stand a buffer with a
// cursor it moves itself in place of a card.

#include "platform/base/WinTypes.h"
#include "platform/media/Acm.h"
#include "platform/media/DirectSound.h"

constexpr DWORD DSCCAPS_EMULDRIVER = 0x00000020;
constexpr DWORD DSCBSTART_LOOPING = 0x00000001;
constexpr DWORD DSCBSTATUS_CAPTURING = 0x00000001;
constexpr DWORD DSCBSTATUS_LOOPING = 0x00000002;
constexpr DWORD DSCBLOCK_ENTIREBUFFER = 0x00000001;
// WAVE_FORMAT_4S16: 44.1 kHz, stereo, 16-bit.
constexpr DWORD WAVE_FORMAT_4S16 = 0x00000800;

struct DSCCAPS {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwFormats;
  DWORD dwChannels;
};
static_assert(sizeof(DSCCAPS) == 16, "callers set dwSize to 16");

struct DSCBCAPS {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwBufferBytes;
  DWORD dwReserved;
};

struct DSCBUFFERDESC {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwBufferBytes;
  DWORD dwReserved;
  LPWAVEFORMATEX lpwfxFormat;
};

class IDirectSoundCaptureBuffer {
 public:
  virtual ULONG Release() = 0;
  virtual HRESULT GetCaps(DSCBCAPS* caps) = 0;
  // Both cursors are byte offsets in the ring; the data before `read` (back
  // to the previous read) is complete.
  virtual HRESULT GetCurrentPosition(DWORD* capture, DWORD* read) = 0;
  virtual HRESULT GetStatus(DWORD* status) = 0;
  // One or two regions (the second where the range wraps past the end).
  virtual HRESULT Lock(DWORD offset, DWORD bytes, void** first, DWORD* firstBytes, void** second, DWORD* secondBytes,
                       DWORD flags) = 0;
  // Only looping capture is offered.
  virtual HRESULT Start(DWORD flags) = 0;
  virtual HRESULT Stop() = 0;
  virtual HRESULT Unlock(void* first, DWORD firstBytes, void* second, DWORD secondBytes) = 0;

 protected:
  virtual ~IDirectSoundCaptureBuffer() = default;
};

class IDirectSoundCapture {
 public:
  virtual ULONG Release() = 0;
  virtual HRESULT CreateCaptureBuffer(const DSCBUFFERDESC* description, IDirectSoundCaptureBuffer** buffer,
                                      void* outer) = 0;
  virtual HRESULT GetCaps(DSCCAPS* caps) = 0;

 protected:
  virtual ~IDirectSoundCapture() = default;
};
using LPDIRECTSOUNDCAPTURE = IDirectSoundCapture*;
using LPDIRECTSOUNDCAPTUREBUFFER = IDirectSoundCaptureBuffer*;

// Called first with a null GUID for the default device ("Primary Sound
// Capture Driver"), then once per capture device with a GUID derived from
// its name (SoundDeviceGuid); returning FALSE ends the list.
HRESULT DirectSoundCaptureEnumerate(LPDSENUMCALLBACKA callback, void* context);
inline constexpr auto& DirectSoundCaptureEnumerateA = DirectSoundCaptureEnumerate;

// A null or all-zero GUID opens the default capture device; a GUID that
// names no capture device gives DSERR_NODRIVER.
HRESULT DirectSoundCaptureCreate(const GUID* guid, IDirectSoundCapture** device, void* outer);
