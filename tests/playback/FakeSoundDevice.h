/*
 * Replaces the sound card with plain memory, so that a test can set the cursors and read back
 * state without any time passing. The host lends out its one device, which in turn lends its
 * primary buffer and creates a secondary one on request. Data written through Lock lands directly
 * in ring. Everything stays owned by the host, so it must outlive the engine that uses it.
 */
#pragma once
// A sound device whose play and write cursors stand where the test puts
// them, and a host that hands it out. A GUID the host does not know fails,
// as the real output does.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/DirectSound.h"
#include "playback/unit/IPlaybackHost.h"

namespace lumira::test {

class FakeBuffer : public IDirectSoundBuffer {
 public:
  explicit FakeBuffer(DWORD bytes) : ring(bytes, 0x55) {}
  // Just notes the call; the memory belongs to the device, so a test can still look at the buffer
  // afterwards.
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
  // Splits a range that runs past the end of the ring. With 352,800 bytes, offset 352,000 and
  // 2,000 bytes, the first part is 800 bytes and the second 1,200 from the start; without a wrap
  // the second pointer is null and its length 0.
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
    // A second request frees the earlier secondary buffer, so pointers to it end there.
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
    // Notes whether a GUID was named, before the outcome is decided, so refused requests are
    // recorded too.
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

}  // namespace lumira::test
