#pragma once
// The player of a song's video: one user of the shared video player.

#include "playback/setup/ISongVideoPlayer.h"
#include "video/directshow/CDirectVideoThread.h"

class CSongVideoPlayer : public ISongVideoPlayer {
 public:
  HRESULT Open(const char* path) override { return m_video.InitVideoStream(path); }
  void GetFrameSize(int& width, int& height) override;
  LONGLONG GetLengthSamples() override { return m_video.GetFileLenInSamples(); }
  BOOL Start() override { return m_video.Start(); }
  BOOL Pause() override { return m_video.Pause(); }
  BOOL Stop() override { return m_video.Stop(); }
  BOOL SetPosition(LONGLONG milliseconds) override { return m_video.SetPosition(milliseconds); }
  BOOL SetPositions(LONGLONG startMs, LONGLONG stopMs) override { return m_video.SetPositions(startMs, stopMs); }
  BOOL SetRate(double rate) override { return m_video.SetPlaybackRate(rate); }
  BOOL SetFastPlay(int mode) override { return m_video.SetFastPlay(mode); }
  double GetPositionPercent() override { return m_video.GetCurrentPositionInPercent(); }
  void SetVolume(float factor) override { m_video.SetVolume(factor); }
  void SetTarget(HWND window) override { m_video.SetHwnd(window); }
  HWND GetTarget() override { return m_video.GetHwnd(); }
  BOOL GetUnusedBorders(RECT* first, RECT* second) override { return m_video.GetUnusedBorders(first, second); }

 private:
  CThreadSyncDirectVideo m_video;
};
