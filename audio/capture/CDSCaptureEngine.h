#pragma once
// The program's audio input: one capture unit that keeps a looping capture
// buffer of 44,100 Hz 16-bit stereo running on the chosen capture device
// (or the default one), and hands the newly captured frames to the play
// engine, which reads them into its audio-input channel once per block on
// the audio pump thread.
//
// Read hands out every captured frame once, in order, and never pads a
// block with silence once audio flows: it starts only when the ring holds a
// pre-roll (the largest block asked for plus two capture periods, one for
// the card's period steps and one for the pump's), and then each block
// comes whole from that backlog. Where the pump falls so far behind that
// the card would overwrite unread audio (or has lapped the ring, seen
// against the clock), the oldest audio is dropped once, the backlog set
// back to the pre-roll, and the gap counted; a capture that runs dry
// hands out what it has, counts the gap and pre-rolls again. The card's
// callback only copies into the ring; all of this runs here, on the pump's
// side, under the capture lock.

#include <atomic>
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
  // Audio flows (the pre-roll was reached); otherwise blocks are silence.
  bool rolling = false;
  LONG largestBlock = 0;
  ULONGLONG lastReadTime = 0;
};

class CDSCaptureEngine {
 public:
  using Creator = HRESULT (*)(const GUID* guid, IDirectSoundCapture** device, void* outer);
  // Milliseconds of a steady clock.
  using Clock = ULONGLONG (*)();
  // The longest capture period of the sound stand-in, in frames.
  static constexpr LONG kCapturePeriodFrames = 441;

  // `app` gives the settings, the player lock and the selected device;
  // null in tests (the engine's own lock and slot, nothing stored).
  // `manager`: the device list, or null. `create`: the system's capture
  // devices unless a test hands its own; `clock` likewise.
  CDSCaptureEngine(int bufferSize, CKestruneApp* app, CDSDeviceManager* manager, Creator create = nullptr,
                   Clock clock = nullptr);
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
  // Gaps in the audio handed out since the engine was made: drops of
  // audio the pump did not take in time, and capture that ran dry.
  DWORD GetGapCount() const { return m_gaps.load(); }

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
  // Counts a gap and says why in the debug output.
  void CountGap(const char* why);
  // The backlog is the pre-roll's newest bytes again.
  void Resynchronise(DSCaptureUnit& unit, LONG preroll);
  void CopyOut(DSCaptureUnit& unit, CAudioBuffer* buffer, int first, LONG bytes);

  CKestruneApp* m_app;
  CDSDeviceManager* m_manager;
  Creator m_create;
  Clock m_clock;
  DSCaptureUnit m_unit;
  std::mutex m_captureLock;
  std::atomic<DWORD> m_gaps{0};
  int m_bufferSize;
  BOOL m_released = TRUE;
  BOOL m_enabled = FALSE;
  std::recursive_mutex m_ownLock;
  CKestruneApp::TDeviceSelection m_ownSelection;
};
