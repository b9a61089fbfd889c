#pragma once
// The sound output the play engine writes to, with the names it calls: the
// device list, a device object, its primary buffer (format only) and a
// looping secondary buffer that the sound card plays from.
//
// Over SDL2 audio. Every device plays 44,100 Hz 16-bit stereo (SDL converts
// for the card), so a secondary buffer of another format is refused. The
// play cursor is the byte the card has taken last, the write cursor lies
// one SDL period (the part the card may still be fetching) beyond it.
// Nothing is mixed in hardware: a buffer asked for in hardware is refused
// and the caps report an emulated driver. Without a sound server the
// "dummy" driver is opened (logged once), so the program still runs and
// its render path still works, silently.
//
// The interfaces are abstract so that a test can stand a buffer with a
// cursor it moves itself in place of a card.

#include "platform/base/WinTypes.h"
#include "platform/media/Acm.h"

constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;

constexpr DWORD DSCAPS_EMULDRIVER = 0x00000020;

constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_LOCHARDWARE = 0x00000004;
constexpr DWORD DSBCAPS_LOCSOFTWARE = 0x00000008;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr DWORD DSBCAPS_GLOBALFOCUS = 0x00008000;
constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;

constexpr DWORD DSBPLAY_LOOPING = 0x00000001;
constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_ALLOCATED = static_cast<HRESULT>(0x8878000Au);
constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064u);
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078u);
constexpr HRESULT DSERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DSERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032u);

struct DSCAPS {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwMinSecondarySampleRate;
  DWORD dwMaxSecondarySampleRate;
  DWORD dwPrimaryBuffers;
  DWORD dwReserved[19];
};
static_assert(sizeof(DSCAPS) == 96, "callers set dwSize to 96");

struct DSBCAPS {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwBufferBytes;
  DWORD dwUnlockTransferRate;
  DWORD dwPlayCpuOverhead;
};

struct DSBUFFERDESC {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwBufferBytes;
  DWORD dwReserved;
  LPWAVEFORMATEX lpwfxFormat;
  GUID guid3DAlgorithm;
};

class IDirectSoundBuffer {
 public:
  virtual ULONG Release() = 0;
  virtual HRESULT GetCaps(DSBCAPS* caps) = 0;
  virtual HRESULT GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor) = 0;
  virtual HRESULT GetStatus(DWORD* status) = 0;
  virtual HRESULT GetVolume(LONG* volume) = 0;
  // One or two regions (the second where the range wraps past the end).
  virtual HRESULT Lock(DWORD offset, DWORD bytes, void** first, DWORD* firstBytes, void** second, DWORD* secondBytes,
                       DWORD flags) = 0;
  virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
  virtual HRESULT SetCurrentPosition(DWORD position) = 0;
  virtual HRESULT SetFormat(const WAVEFORMATEX* format) = 0;
  // Hundredths of a decibel, DSBVOLUME_MIN (silence) to DSBVOLUME_MAX.
  virtual HRESULT SetVolume(LONG volume) = 0;
  virtual HRESULT Stop() = 0;
  virtual HRESULT Unlock(void* first, DWORD firstBytes, void* second, DWORD secondBytes) = 0;

 protected:
  virtual ~IDirectSoundBuffer() = default;
};

class IDirectSound {
 public:
  virtual ULONG Release() = 0;
  virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer, void* outer) = 0;
  virtual HRESULT GetCaps(DSCAPS* caps) = 0;
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;

 protected:
  virtual ~IDirectSound() = default;
};
using LPDIRECTSOUND = IDirectSound*;
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;

// Called first with a null GUID for the default device ("Primary Sound
// Driver"), then once per output device with a GUID derived from its name;
// returning FALSE ends the list.
using LPDSENUMCALLBACKA = BOOL (*)(GUID* guid, LPCSTR description, LPCSTR module, void* context);
HRESULT DirectSoundEnumerate(LPDSENUMCALLBACKA callback, void* context);
inline constexpr auto& DirectSoundEnumerateA = DirectSoundEnumerate;

// A null or all-zero GUID opens the default device; a GUID that names no
// device gives DSERR_NODRIVER.
HRESULT DirectSoundCreate(const GUID* guid, IDirectSound** device, void* outer);

namespace platform::media {
// The GUID the device list gives the device `name`; never all zero.
GUID SoundDeviceGuid(const char* name);
// The SDL audio driver in use ("pulseaudio", "dummy", ...); empty before
// the first device list or device.
const char* CurrentSoundDriver();
}  // namespace platform::media
