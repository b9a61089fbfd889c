#pragma once
// The program's audio input: one capture unit that keeps a looping capture
// buffer of 44,100 Hz 16-bit stereo running on the chosen capture device
// (or the default one), and hands the newly captured frames to the play
// engine, which reads them into its audio-input channel once per block on
// the audio pump thread.
//
// Read never hands out a frame twice: what it cannot fill from new capture
// (a short read) is silence, so stale audio of a previous turn of the ring
// never reaches a recording.

#include <mutex>

#include "app/core/CKestruneApp.h"
#include "platform/base/WinTypes.h"
#include "platform/media/Acm.h"
#include "platform/media/DirectSoundCapture.h"

class CAudioBuffer;
class CDSDeviceManager;

struct DSCaptureUnit {
  int index = 0;
  IDirectSoundCapture* capture = nullptr;
  DSCCAPS caps{};
  GUID guid{};
  BOOL defaultDevice = TRUE;
  char deviceName[256] = {};
  IDirectSoundCaptureBuffer* buffer = nullptr;
  DWORD bufferBytes = 0;
  WAVEFORMATEX format{};
  LONG readOffset = 0;
  LONG consumed = 0;
  LONG captured = 0;
  DWORD lastPosition = 0;
};

class CDSCaptureEngine {
 public:
  using Creator = HRESULT (*)(const GUID* guid, IDirectSoundCapture** device, void* outer);

  // `app` gives the settings, the player lock and the selected device;
  // null in tests (the engine's own lock and slot, nothing stored).
  // `manager`: the device list, or null. `create`: the system's capture
  // devices unless a test hands its own.
  CDSCaptureEngine(int bufferSize, CKestruneApp* app, CDSDeviceManager* manager, Creator create = nullptr);
  virtual ~CDSCaptureEngine();
  CDSCaptureEngine(const CDSCaptureEngine&) = delete;
  CDSCaptureEngine& operator=(const CDSCaptureEngine&) = delete;

  BOOL CreateCapture();
  BOOL CreateCaptureLocked();
  BOOL Start();
  BOOL Stop();
  void ReleaseCapture();
  BOOL Recreate(int size);
  void SetEnabled(BOOL on);
  BOOL SetAudioInput(BOOL on);
  void Read(CAudioBuffer* buffer, int first, int frames, BOOL reset);
  DSCaptureUnit* GetUnit(int index) { return index == 0 ? &m_unit : nullptr; }

  BOOL IsEnabled() const { return m_enabled; }
  BOOL IsReleased() const { return m_released; }
  int GetBufferSize() const { return m_bufferSize; }
  std::recursive_mutex& GetPlayerLock();
  // The chosen capture device: the application object's slot, or the
  // engine's own without one. Takes effect at the next CreateCapture.
  CKestruneApp::TDeviceSelection& GetSelection();

 private:
  BOOL OpenUnit(DSCaptureUnit& unit);
  void ReleaseUnit(DSCaptureUnit& unit);
  void Diagnose(const char* sectionFormat, const char* key, const char* value);
  void Report(const char* text);

  CKestruneApp* m_app;
  CDSDeviceManager* m_manager;
  Creator m_create;
  DSCaptureUnit m_unit;
  int m_bufferSize;
  BOOL m_released = TRUE;
  BOOL m_enabled = FALSE;
  std::recursive_mutex m_ownLock;
  CKestruneApp::TDeviceSelection m_ownSelection;
};
