#pragma once
// The player of video files that the engine does not decode itself: the
// file is opened through FFmpeg, its picture painted letterboxed into a
// host window, and the transport (run, pause, stop, seek, fast play, jump
// back, rate), volume and position are kept on the wall clock. Where the
// Windows player rendered into a video window of its own, this one paints
// into the host. The file's sound plays on a sound device of its own,
// whose position is the clock at the normal rate; other rates run on the
// wall clock without sound.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "video/streams/VideoStream.h"

namespace platform {
class VideoFrameReader;
namespace media {
class MciSoundDevice;
}
}

// The common state of the player: flags (bit 0 open, bit 1 running), the
// rate, the frame rate and the picture size.
class CDShowStream : public VideoStream {
 public:
  static constexpr DWORD kOpen = 0x1;
  static constexpr DWORD kRunning = 0x2;

  HRESULT Start(DWORD value, void* reserved1, void* reserved2) override;
  HRESULT Stop() override;
  void Reset();

 protected:
  ~CDShowStream() override = default;
  virtual bool RunGraph() = 0;
  virtual bool StopGraph() = 0;

  DWORD m_flags = 0;
  double m_rate = 1.0;
  double m_frameRate = 25.0;
  LONG m_width = 320;
  LONG m_height = 240;
};

// What a picture of w x h leaves free in a client area of W x H when it is
// fitted in whole, centred: the picture and the strips beside it.
struct TLetterbox {
  RECT picture{};
  RECT first{};
  RECT second{};
};
TLetterbox ComputeLetterbox(int clientWidth, int clientHeight, int sourceWidth, int sourceHeight);

class CDirectVideo : public CDShowStream {
 public:
  static constexpr HRESULT kVideoNotRendered = static_cast<HRESULT>(0x0004027E);
  // The longest wait for the player to change its state.
  static constexpr DWORD kStateWaitMs = 5000;

  // `correctAspect` is the setting "DSCorrectAspectRatio"; `dvResolution`
  // the setting "PreferredDVResolution" (2, 4, 8: half, quarter, eighth).
  CDirectVideo(HWND host, bool correctAspect = true, int dvResolution = 0);

  HRESULT Open(LPCSTR path, LONG* reserved1, LONG* reserved2) override;
  HRESULT OpenWithFormat(LPCSTR path, REFGUID subtype, DWORD flags) override;
  HRESULT Close() override;
  HRESULT GetStreamInfo(RVVideoStreamInfo* info) override;
  HRESULT GetFrame(int units, LONGLONG* position, void* reserved, BITMAPINFOHEADER** frame) override;
  HRESULT GetLength(int which, int units, LONGLONG* value) override;
  HRESULT GetInfo(RVVideoModuleInfo* info) override;

  BOOL Run();
  BOOL Pause();
  BOOL StopPlayback();
  BOOL SetPosition(LONGLONG milliseconds);
  BOOL SetPositions(LONGLONG startMs, LONGLONG stopMs);
  BOOL SetFastPlay(int mode);
  BOOL SetPlaybackRate(double rate);
  void SetVolume(float factor);
  // Hundredths of a decibel, as the Windows player's audio took them.
  LONG GetVolume() const { return m_volume; }
  // Whether the file's sound is heard now.
  bool PlaysSound() const;
  double GetCurrentPositionInPercent();
  LONGLONG GetFileLenInSamples() const;
  BOOL GetUnusedBorders(RECT* first, RECT* second) const;
  // Where the picture lies in the host's client area (empty before a film
  // is shown there).
  RECT GetPictureRect() const { return m_picture; }
  void SetHostWindow(HWND host);
  HWND GetHostWindow() const { return m_host; }
  // Paints the picture at the current position into the host's device
  // context, letterboxed, the borders black. A film whose pictures cannot
  // be decoded shows black with a line naming it.
  void Paint(HDC dc);
  // The picture moves: the player runs and the clock has not reached the
  // stop position.
  bool IsMoving();
  // The frame shown at the current position.
  int64_t GetCurrentFrame();
  // Milliseconds until the picture at the current position changes (at
  // least 1); meaningful only while IsMoving().
  DWORD GetMillisecondsToNextFrame();
  const std::string& GetPath() const { return m_path; }
  // The current position in 100-ns units.
  LONGLONG GetCurrentPosition();
  bool IsNotStarted() const { return m_notStarted; }
  // The DV decoder's reduced resolution the setting asks for: 1, 2 or 3
  // (half, quarter, eighth), 0 for full.
  int GetDvLowres() const { return m_dvResolution == 2 ? 1 : m_dvResolution == 4 ? 2 : m_dvResolution == 8 ? 3 : 0; }

 protected:
  ~CDirectVideo() override;
  bool RunGraph() override;
  bool StopGraph() override;

 private:
  enum class State { kStopped, kPaused, kRunning };
  // The source size as shown (aspect corrected).
  void ShownSize(LONG& width, LONG& height) const;
  void Seek(LONGLONG position100ns);
  // The sound follows the transport: it runs from the position while the
  // player runs at the normal rate, and is still otherwise.
  void FollowWithSound();
  void PaintUndecodable(HDC dc);

  HWND m_host = nullptr;
  bool m_correctAspect;
  int m_dvResolution;
  std::string m_path;
  LONGLONG m_duration = 0;
  LONG m_sourceWidth = 0;
  LONG m_sourceHeight = 0;
  int m_aspectX = 0;
  int m_aspectY = 0;
  RECT m_firstBorder{};
  RECT m_secondBorder{};
  RECT m_picture{};
  bool m_notStarted = true;
  State m_state = State::kStopped;
  LONGLONG m_position = 0;
  LONGLONG m_stopPosition = 0;
  std::chrono::steady_clock::time_point m_runStart{};
  LONG m_volume = 0;
  std::unique_ptr<platform::VideoFrameReader> m_reader;
  std::unique_ptr<platform::media::MciSoundDevice> m_sound;
  std::vector<uint8_t> m_frameBits;
  // The frame m_frameBits holds (at the picture's size), -1 none.
  int64_t m_shownFrame = -1;
};
