#pragma once
// What every thread may ask of the one video player: its calls become
// tasks that run on the player's own thread.

#include <string>

#include "platform/base/WinTypes.h"

struct RVVideoStreamInfo;

class IDirectVideo {
 public:
  virtual ~IDirectVideo() = default;
  virtual HRESULT InitVideoStream(const char* path) = 0;
  virtual HRESULT GetStreamInfo(RVVideoStreamInfo* info) = 0;
  virtual std::string GetVideofilePath() = 0;
  virtual int InvalidateDirect() = 0;
  virtual int SetHwnd(HWND host) = 0;
  virtual HWND GetHwnd() = 0;
  virtual BOOL Start() = 0;
  virtual BOOL Pause() = 0;
  virtual BOOL Stop() = 0;
  virtual BOOL SetPosition(LONGLONG milliseconds) = 0;
  virtual BOOL SetFastPlay(int mode) = 0;
  virtual BOOL SetPlaybackRate(double rate) = 0;
  virtual double GetCurrentPositionInPercent() = 0;
  virtual void SetVolume(float factor) = 0;
  virtual BOOL SetPositions(LONGLONG startMs, LONGLONG stopMs) = 0;
  virtual LONGLONG GetFileLenInSamples() = 0;
  virtual BOOL IsNotInUse() = 0;
  virtual BOOL GetUnusedBorders(RECT* first, RECT* second) = 0;
};
