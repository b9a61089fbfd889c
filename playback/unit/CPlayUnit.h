#pragma once
// One sound output of the play engine: the device chosen for it, a primary
// buffer that carries the format and a looping secondary buffer the card
// plays from, the write position in it, the measurement of what is queued
// ahead of the play cursor, and the output volume. The engine mixes into
// the unit's float ring and then writes that into the secondary buffer;
// unit 0 also keeps a 16-bit copy of its output for the visualisers.
//
// Every operation takes the unit lock. The engine calls in holding the
// player lock, so the order is always player lock, then unit lock.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "files/media/CFileRenderInfo.h"
#include "platform/base/WinTypes.h"
#include "platform/media/Acm.h"

class CAudioBuffer;
class IDirectSound;
class IDirectSoundBuffer;
class IPlaybackHost;

class CPlayUnit {
 public:
  static constexpr int kBytesPerSecond = 176400;
  // The largest wave format the compression manager reports here.
  static constexpr int kFormatBlockBytes = 18;

  // How far `a` lies ahead of `b` in a ring of `size` bytes.
  static int Ahead(int a, int b, int size) {
    const int distance = (a - b) % size;
    return distance < 0 ? distance + size : distance;
  }

  CPlayUnit();
  virtual ~CPlayUnit();
  CPlayUnit(const CPlayUnit&) = delete;
  CPlayUnit& operator=(const CPlayUnit&) = delete;

  // Opens the unit's device and buffers (`deviceBytes` S, `relaxedBytes` H
  // of the engine). The rings, gains and volume are set up even when the
  // device fails, so that the engine can still render into the unit.
  BOOL Open(IPlaybackHost& host, int deviceBytes, int relaxedBytes, int index);
  // Plays both buffers looping and takes the write cursor as the write
  // position; always 1.
  BOOL Start();
  BOOL Close();
  BOOL IsStopped();

  // Bytes queued between the play cursor and the write position (S for a
  // write position on the play cursor: the buffer is full); 0 while not
  // playing, after a resync or an overrun (which moves the write position
  // to the write cursor and is counted).
  int GetQueuedBytes(BOOL resync);
  // Frames still to be heard before what was written last, estimated from
  // the last measurement and the time since.
  int GetLatencyFrames();
  void SetVolume(float volume);
  float GetVolume();
  void SetGainBypass(BOOL bypass);
  BOOL ApplyCooperativeLevel(HWND window);
  void ResetRenderInfo();
  // The export bookkeeping: m_started is the rendering flag, and the fourth
  // value is the playlist flag (an export renders a whole playlist).
  CFileRenderInfo& GetRenderInfo() { return m_renderInfo; }
  static constexpr DWORD kRenderPlaylist = 1;

  CAudioBuffer* GetMixRing();
  CAudioBuffer* GetOutputCopyRing() { return m_copyRing.get(); }
  const WAVEFORMATEX* GetFormat();

  // Engine bookkeeping, under the player lock.
  IDirectSoundBuffer* GetSecondaryBuffer() { return m_secondary; }
  IDirectSound* GetDevice() { return m_device; }
  const std::string& GetDeviceName() const { return m_deviceName; }
  bool IsPlaying();
  int GetWritePosition() const { return m_writePosition; }
  void SetWritePosition(int position) { m_writePosition = position; }
  int GetDeviceBytes() const { return m_deviceBytes; }
  int GetRelaxedBytes() const { return m_relaxedBytes; }
  int GetMode() const { return m_mode; }
  void SetMode(int mode) { m_mode = mode; }
  int GetUnderruns() const { return m_underruns; }
  // The device played past what was written; the debug log says so, so
  // that a stutter heard (or a check that failed on one) can be told from
  // a fault of the sound itself.
  void CountUnderrun();
  LONG GetDeviceVolume() const { return m_volume; }
  float GetLeftGain() const { return m_leftGain; }
  float GetRightGain() const { return m_rightGain; }
  BOOL GetGainBypass() const { return m_gainBypass; }
  BOOL IsMuted() const { return m_muted; }
  void SetMuted(BOOL muted) { m_muted = muted; }
  int GetCopyPosition() const { return m_copyPosition; }
  void SetCopyPosition(int position) { m_copyPosition = position; }
  int GetIndex() const { return m_index; }

 private:
  void Log(const char* key, const char* value, bool start = false);
  bool CreatePrimary();
  bool CreateSecondary();
  void ReleaseDevice();

  std::recursive_mutex m_lock;
  IPlaybackHost* m_host = nullptr;
  int m_index = -1;
  IDirectSound* m_device = nullptr;
  IDirectSoundBuffer* m_primary = nullptr;
  IDirectSoundBuffer* m_secondary = nullptr;
  GUID m_deviceGuid{};
  BOOL m_defaultDevice = TRUE;
  std::string m_deviceName;
  int m_deviceBytes = 0;
  int m_relaxedBytes = 0;
  int m_mode = 1;
  std::unique_ptr<CAudioBuffer> m_mixRing;
  std::unique_ptr<CAudioBuffer> m_copyRing;
  int m_copyPosition = 0;
  std::vector<BYTE> m_format;
  int m_writePosition = 0;
  int m_lastPlayCursor = 0;
  DWORD m_lastPlayTime = 0;
  int m_underruns = 0;
  float m_leftGain = 1.0f;
  float m_rightGain = 1.0f;
  BOOL m_gainBypass = FALSE;
  LONG m_volume = 0;
  BOOL m_muted = FALSE;
  BOOL m_stopped = TRUE;
  LONGLONG m_renderedBytes = 0;
  CFileRenderInfo m_renderInfo;
};
