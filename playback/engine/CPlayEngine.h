#pragma once
// The one audio renderer of the program. Up to 8 voices play the slot
// records of the two songs; each voice sounds on one of 32 channels, the
// channels mix into two song buses (bus b owns channels 16b … 16b + 15),
// the buses into the output unit, where the output gain and the peak meter
// apply. The pump writes the mixed block into the unit's device buffer.
// All audio is 44,100 Hz stereo; the device takes 16-bit frames of 4 bytes.
//
// The player lock, re-entrant and owned by the application object, guards
// every field; StartVoice, StopVoice, the mixer and the render all take it.
// Init makes every buffer, so the render path allocates nothing. The main
// unit's mix runs through the master effect chain (the graphic equaliser)
// after the output gain, before the device, the copy ring and the meter;
// the chain lives as long as the engine and has no tail. Channel 31, the
// live input, is read from the capture engine at the start of every block
// while the input is active; the main unit's finished mix goes to the
// attached recorder (whether or not the unit is silent).

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/buffer/CDSNotifyBuffer.h"
#include "audio/buffer/TimeStretch.h"
#include "platform/base/WinTypes.h"
#include "platform/media/Acm.h"
#include "playback/unit/CPeakmeterData.h"

class CAudioBuffer;
class CAudioEffChain;
class CAudioRecorder;
class CDSCaptureEngine;
class CMidiSong;
class CPlayUnit;
class CTableInfo;
class IPlaybackHost;
struct TPlaySlot;

struct TPlayVoice {
  TPlaySlot* object = nullptr;
  int active = 0;
  int channel = 0;
  int state = 0;
  int savedState = 0;
  double stretchRatio = 1.0;
  double resampleRatio = 1.0;
  LONGLONG end = 0;
  LONGLONG position = 0;
  double fraction = 0.0;
  LONGLONG loopStart = 0;
  int velocity = 0;
  int volumeTarget = 0;
  int volumeCurrent = 0;
  double fadeGain = 1.0;
  double fadeRate = 0.0;
  int fadeActive = 0;
  int startDelay = 0;
  int stopDelay = 0;
  int jumpRequest = 0;
  LONGLONG jumpAmount = 0;
  bool fadeIn = false;
  // Time-stretching through the object's samples: the splicer's state and
  // how far the input has nominally come.
  bool stretching = false;
  StretchState stretch{};
  double stretchedInput = 0.0;
  std::unique_ptr<CAudioBuffer> buffer;
};

struct TPlayChannel {
  int index = 0;
  int enabled = 0;
  int voiceCount = 0;
  int volume = 32767;
  // 0 … 200, 100 the centre.
  int pan = 100;
  int gainA = 16384;
  int gainB = 16384;
  std::unique_ptr<CAudioBuffer> buffer;
};

// The song data the engine reads: tempo, pitch and the sequencer.
struct TPlaySong {
  double tempo = 120.0;
  double baseTempo = 120.0;
  int pitchShift = 0;
  CMidiSong* sequencer = nullptr;
  double accumulator = 0.0;
};

class CPlayEngine : public CPeakmeterData::IClock {
 public:
  static constexpr int kVoices = 8;
  static constexpr int kChannels = 32;
  static constexpr int kBuses = 2;
  static constexpr int kSampleRate = 44100;
  static constexpr int kFrameBytes = 4;
  static constexpr int kVolumeRampFrames = 25;
  static constexpr int kFadeInFrames = 50;
  static constexpr int kMasterElements = 15;
  static constexpr int kMasterFirstBand = 5;
  // Voice states.
  enum : int {
    kPlaying = 1,
    kRestarted = 2,
    kSilent = 3,
    kFadingToSilence = 4,
    kStopping = 5,
    kEnded = 6,
    kFadingOut = 7,
    kReachedEnd = 8,
    kPaused = 9,
    kPausing = 10,
  };

  // `deviceBytes`: the device buffer size in bytes ("DSBufferSize").
  CPlayEngine(int deviceBytes, std::recursive_mutex& playerLock, IPlaybackHost& host);
  ~CPlayEngine() override;
  CPlayEngine(const CPlayEngine&) = delete;
  CPlayEngine& operator=(const CPlayEngine&) = delete;

  void SetUnitCount(int count);
  BOOL SetWriteLength(int bytes);
  void SetFileBufferSize(int bytes);
  BOOL Init();
  void Release();
  BOOL Restart(int deviceBytes);

  BOOL StartOutput();
  void StopOutput();
  void SetOfflineMode(BOOL offline);
  BOOL IsOffline() const { return m_offline.load(); }
  void SetBusy(BOOL busy) { m_busy = busy; }
  BOOL IsBusy() const { return m_busy.load(); }
  BOOL IsStopped() const { return m_stopped.load(); }
  void RequestUnitMode(int mode);
  void ApplyUnitMode();
  void ApplyCooperativeLevel(HWND window);
  void SetUnitVolume(int unit, float volume);
  float GetUnitVolume(int unit);
  void SetUnitMute(int unit, BOOL mute);
  CPlayUnit* GetUnit(int unit);
  int GetUnitCount() const { return m_unitCount; }

  LONGLONG GetRenderedBytes() const { return m_renderedBytes.load(); }
  int ComputeRefillFrames(BOOL late);
  void RenderBlock(int frames, int ringPosition, BOOL late);
  void RenderBlockForExport(int bytes, BOOL late);
  void WriteBlockToDevice(int unit, int ringPosition, int frames, BOOL late);
  int GetPlayingVoiceCount();
  // No voice sounds or fades and no sequencer runs: what the engine renders
  // is silence.
  bool IsQuiet();

  // 0; the voice's index goes to `voiceIndex` (unchanged when none is free).
  int StartVoice(TPlaySlot* object, int* voiceIndex, int key, int velocity, LONGLONG startTime);
  void StopVoice(int index, LONGLONG stopTime, BOOL immediate);
  void StopSongVoices(int song, LONGLONG stopTime);
  void PauseSongVoices(int song, BOOL pause);
  void SetObjectVelocity(TPlaySlot* object, int velocity);
  void FadeOutObject(TPlaySlot* object);
  TPlayVoice* FindVoiceOfObject(TPlaySlot* object);
  TPlayVoice* GetVoice(int index);
  TPlayChannel* GetChannel(int index);
  CTableInfo* GetBus(int index);
  TPlaySong& GetSong(int index) { return m_songs[index == 1 ? 1 : 0]; }
  void AdvanceSongPositions(int song, int frames);
  // After the song's tempo changed: its tempo objects' voices follow (by
  // resampling, or by stretching when the object keeps its pitch).
  void UpdateTempoRatios(int song);
  // After the song's pitch shift changed: its tempo objects' voices follow.
  void UpdatePitch(int song);

  void SetCrossfade(int position);
  void SetBusVolume(int bus, int level);
  void SetInputMonitor(BOOL on);
  // Neither owned; null detaches. The capture engine is read from the next
  // block on, with its accounting reset.
  void SetCaptureEngine(CDSCaptureEngine* engine);
  void SetRecorder(CAudioRecorder* recorder);
  // A song started on a deck ends the recording running through the
  // output, and the capture starts afresh.
  void StopRecordingForSong();
  void SetMasterEffectParam(int band, int value);
  int GetMasterEffectParam(int band);
  // Applies preset `value` of the master chain's element `element`; false
  // when the chain refuses it.
  bool SetMasterEffectOption(int element, int value);
  // While an export renders offline with this set, the master chain is
  // skipped.
  void SetMasterBypass(BOOL bypass);
  BOOL GetMasterBypass() const { return m_masterBypass; }
  // The chain's equaliser keeps no sound after its input ends.
  int GetMasterEffectTail() const { return 0; }
  // The chain that MasterFXCommand records name to reach the equaliser.
  CAudioEffChain* GetMasterChain() { return m_masterChain; }

  LONGLONG GetSampleTime() override { return m_clock.GetFrames(); }
  int GetLatencyFrames() override;
  CPeakmeterData& GetPeakmeter() { return m_peaks; }
  CDSNotifyBuffer& GetClock() { return m_clock; }
  // The clock in milliseconds of the frames rendered.
  LONGLONG GetClockMs() const { return m_clock.GetTime(CDSNotifyBuffer::kTimeBaseFrames); }
  // The wall clock set to the audio clock, and the audio clock to the wall
  // clock, before the application's time base changes.
  LONGLONG SyncWallClock();
  void SyncAudioClock();
  // The unit's wave format, null when the unit does not exist.
  const WAVEFORMATEX* GetUnitFormat(int unit);

  // The `frames` newest frames of unit 0's 16-bit copy ring that the device
  // plays now (the frames it still holds are not heard yet), interleaved;
  // false while the output is stopped, the copy ring is shorter than asked
  // or a render holds the engine (the visualisers do not wait for it).
  bool CopyHeardAudio(int16_t* stereo, int frames);
  // The tempo of the first song whose sequencer runs; 0 when none does.
  double GetPlayingTempo();

  int GetDeviceBytes() const { return m_deviceBytes; }
  int GetRingFrames() const { return m_deviceBytes / kFrameBytes; }
  int GetMixBlockFrames() const { return m_mixBlockFrames; }
  int GetFastWriteBytes() const { return m_fastWriteBytes; }
  int GetRelaxedWriteBytes() const { return m_relaxedWriteBytes; }
  int GetLargestRefillBytes() const { return m_largestRefillBytes; }
  int GetRingPosition() const { return m_ringPosition; }
  void SetRingPosition(int position) { m_ringPosition = position; }
  std::recursive_mutex& GetPlayerLock() { return m_playerLock; }
  LONGLONG GetRefillCount() const { return m_refills; }
  int GetLargestRefillFrames() const { return m_largestRefillFrames; }

 private:
  void SetSizes(int deviceBytes);
  void RenderFrames(int frames, int ringPosition, BOOL late);
  // The voices of the song follow the position jump its sequencer reported.
  void ApplySongJumps(int song);
  void MixBus(int bus, int frames);
  void MixUnit(int unit, int ringPosition, int frames);
  void RenderChannel(TPlayChannel& channel, int frames);
  void RenderVoice(TPlayVoice& voice, TPlayChannel& channel, int frames);
  int FillVoice(TPlayVoice& voice, int16_t* out, int frames);
  int StretchVoice(TPlayVoice& voice, int16_t* out, int frames);
  int FillStreamedVoice(TPlayVoice& voice, int16_t* out, int frames);
  void ApplyFades(TPlayVoice& voice, int16_t* samples, int first, int frames);
  void MixVoiceIntoChannel(TPlayVoice& voice, const int16_t* samples, float* channel, int frames);
  void ReleaseVoice(TPlayVoice& voice);
  void ResetVoice(TPlayVoice& voice);

  std::recursive_mutex& m_playerLock;
  IPlaybackHost& m_host;
  int m_deviceBytes = 0;
  int m_fastWriteBytes = 0;
  int m_relaxedWriteBytes = 0;
  int m_mixBlockFrames = 0;
  int m_largestRefillBytes = 65536;
  int m_unitCount = 1;
  bool m_initialised = false;

  CDSNotifyBuffer m_clock;
  std::array<TPlayVoice, kVoices> m_voices;
  std::array<TPlayChannel, kChannels> m_channels;
  std::vector<std::unique_ptr<CTableInfo>> m_buses;
  std::vector<std::unique_ptr<CPlayUnit>> m_units;
  CPeakmeterData m_peaks;
  std::array<TPlaySong, kBuses> m_songs;
  std::array<double, kMasterElements> m_masterValues{};
  CAudioEffChain* m_masterChain = nullptr;
  CDSCaptureEngine* m_capture = nullptr;
  CAudioRecorder* m_recorder = nullptr;
  BOOL m_inputActive = FALSE;
  BOOL m_inputReset = TRUE;

  std::atomic<BOOL> m_stopped{TRUE};
  std::atomic<BOOL> m_offline{FALSE};
  std::atomic<BOOL> m_busy{FALSE};
  std::atomic<double> m_playingTempo{0.0};
  BOOL m_masterBypass = FALSE;
  int m_pendingMode = 0;
  bool m_modePending = false;
  int m_ringPosition = 0;
  // 64 bits: a 32-bit total would overflow after some hours of playing.
  std::atomic<LONGLONG> m_renderedBytes{0};
  LONGLONG m_renderedSum = 0;
  LONGLONG m_refills = 0;
  LONGLONG m_averageRefill = 0;
  int m_largestRefillFrames = 0;
};
