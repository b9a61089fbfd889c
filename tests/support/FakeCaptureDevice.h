#pragma once
// A capture device whose card is the test: the looping buffer's samples
// and its cursor are the test's to set. Its creator hands out the one
// buffer a test names in FakeCaptureDevice::current.

#include <algorithm>
#include <vector>

#include "platform/media/DirectSoundCapture.h"

namespace lumira::test {

struct FakeCaptureBuffer : IDirectSoundCaptureBuffer {
  explicit FakeCaptureBuffer(DWORD size) : ring(size / 2), bytes(size) {}
  std::vector<int16_t> ring;
  DWORD bytes;
  DWORD cursor = 0;
  bool capturing = false;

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

struct FakeCaptureDevice : IDirectSoundCapture {
  static inline FakeCaptureBuffer* current = nullptr;
  static inline int creates = 0;
  // Devices chosen by GUID fail, as a card that was unplugged.
  static inline bool onlyDefault = false;

  static HRESULT Create(const GUID* guid, IDirectSoundCapture** device, void*) {
    ++creates;
    if (guid && onlyDefault) return DSERR_NODRIVER;
    *device = new FakeCaptureDevice;
    return DS_OK;
  }
  ULONG Release() override {
    delete this;
    return 0;
  }
  HRESULT CreateCaptureBuffer(const DSCBUFFERDESC* description, IDirectSoundCaptureBuffer** buffer, void*) override {
    current->bytes = description->dwBufferBytes;
    *buffer = current;
    return DS_OK;
  }
  HRESULT GetCaps(DSCCAPS* caps) override {
    *caps = DSCCAPS{sizeof(DSCCAPS), DSCCAPS_EMULDRIVER, WAVE_FORMAT_4S16, 2};
    return DS_OK;
  }
};

}  // namespace lumira::test
