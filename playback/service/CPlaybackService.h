#pragma once
// The play engine as the program holds it: made at start from section
// "DSound" after the output devices are listed, reached by the main
// controller through IPlayEngine, stepped by the audio pump, and
// deleted at the end after its output stopped. The program's entry
// registers it with the application object, the controller and the pump.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/core/IStartupService.h"
#include "app/pump/IAudioPumpTick.h"
#include "audio/capture/IRecordingPlayEngine.h"
#include "playback/service/IPlaybackServices.h"
#include "playback/service/CSetupConversionSound.h"
#include "platform/base/WinTypes.h"
#include "ui/info/DirectSoundEnumeration.h"

class CKestruneApp;
class CMasterSound;
class CPlayEngine;
class IPlaybackHost;

// The audio pump's step on `engine` (its thread, every 25 ms): renders the
// frames the engine asks for into its units' ring, split in two where they
// pass the ring's end, with the players' step `tick` before each part, and
// writes them to the devices under the player lock. With nothing due,
// `tick` runs once with 0 frames. `late`: the pump fell behind at the start.
void PumpPlayEngine(IPlayEngine& engine, BOOL late, const std::function<void(int frames)>& tick);

struct TSoundDevice {
  std::string name;
  bool hasId = false;
  GUID id{};
};

class CPlaybackService : public IStartupService,
                         public IPlaybackServices,
                         public IPlayEngine,
                         public IAudioPumpTick,
                         public ISoundDeviceManager,
                         public IRecordingPlayEngine {
 public:
  // `app`: null for a program without settings (tests): the defaults of
  // section "DSound" and the default host.
  CPlaybackService(CKestruneApp* app, std::recursive_mutex& playerLock);
  ~CPlaybackService() override;

  // Registers with the controller and the pump; Unregister withdraws.
  void Register();
  void Unregister();

  bool Create() override;
  void Destroy() override;
  // The engine's buffer values as it runs now go to the settings record,
  // and its output and the capture stop.
  void Finish() override;

  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int listId) override;
  IPlayEngine* GetPlayEngine() override { return m_engine ? this : nullptr; }
  // The player's decks play on the engine: none without one.
  std::unique_ptr<IControllerPlaylistPlayer> CreatePlaylistPlayer(IPlaybackController& controller) override;
  std::unique_ptr<IControllerSlideshowPlayer> CreateSlideshowPlayer(IPlaybackController& controller) override;
  // The application object's; a program without one has the service's own.
  std::recursive_mutex* GetSetupLock() override { return m_setupLock; }
  IMasterSound* GetMasterSound() override;

  INT64 GetEngineTime() override;
  INT64 GetSampleClock() override;
  BOOL IsOffline() override;
  bool EnsureOutput() override;
  void ApplyUnitMode() override;
  void SetOwnerWindow(HWND window) override;
  void RequestUnitMode(int mode) override;
  void SetBusy(BOOL busy) override;
  void SetCrossfade(int position) override;
  int ComputeRefillFrames(BOOL late) override;
  void RenderBlock(int frames, int ringPosition, BOOL late) override;
  void WriteBlockToDevice(int unit, int ringPosition, int frames, BOOL late) override;
  int GetUnitCount() override;
  int GetRingFrames() override;
  int GetRingPosition() override;
  void SetRingPosition(int position) override;
  BOOL IsStopped() override;
  void LockPlayer() override { m_playerLock.lock(); }
  void UnlockPlayer() override { m_playerLock.unlock(); }
  bool BeginPlaylistRender() override;
  void EndPlaylistRender() override;
  bool IsPlaylistRendering() override;
  bool RenderExportBlock(int frames, int16_t* out) override;
  int GetExportBlockFrames() override;

  void AudioPumpTick(double elapsedMilliseconds) override;
  bool IsQuiet() override;

  CPlayEngine* GetEngine() { return m_engine.get(); }
  // For the rendering engine's ticks: false while no engine runs or it is
  // offline; `plays` is true when one of its voices plays. A player lock
  // held elsewhere counts as online with nothing playing: a tick never
  // waits for the sound.
  bool GetVideoPlayState(bool* plays);
  IPlaybackHost& GetHost() { return *m_host; }
  // Writes a value of section "DSound" (nothing without settings).
  void StoreSetting(const char* key, int value);
  const std::vector<TSoundDevice>& GetDevices() const { return m_devices; }
  // Lists the output devices again (the options page shows them).
  void LoadDevices();

  bool AddOutputDevice(const GUID* guid, LPCSTR description, void* list) override;
  bool AddCaptureDevice(const GUID* guid, LPCSTR description, void* list) override;

  int GetDeviceBufferSize() override;
  void StopOutput() override;
  BOOL ChangeBufferSize(int bytes) override;
  void SetInputActive(BOOL on) override;
  void SetUnitSilent(int unit, BOOL silent) override;
  int GetPeakLevel() override;
  void SetRecorder(CAudioRecorder* recorder) override;
  void SetCaptureEngine(CDSCaptureEngine* engine) override;

 private:
  int Setting(const char* key, int defaultValue);
  bool CreateEngine();
  void RunOutput();

  CKestruneApp* m_app;
  std::recursive_mutex& m_playerLock;
  std::recursive_mutex m_ownSetupLock;
  std::recursive_mutex* m_setupLock;
  std::unique_ptr<IPlaybackHost> m_host;
  std::unique_ptr<CPlayEngine> m_engine;
  // The engine's mode before a playlist export took it offline.
  bool m_onlineBeforeExport = false;
  // Made with the engine, gone before it.
  std::unique_ptr<CMasterSound> m_masterSound;
  std::vector<TSoundDevice> m_devices;
  // Ticks in a row that found the engine quiet; the pump may rest once they
  // have filled the whole output ring with silence.
  int m_quietTicks = 0;
  // Kept across a re-made engine: the recording dialog and the capture
  // engine attach once.
  CAudioRecorder* m_recorder = nullptr;
  CDSCaptureEngine* m_capture = nullptr;
  BOOL m_inputActive = FALSE;
  CSetupConversionRenderer m_conversionRenderer{*this};
};
