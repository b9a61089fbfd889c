#pragma once
// The player of a song's video: one user of the shared video player.
//
// The process has one player, and opening a file in it replaces the film
// it shows. A deck that opens its film while another deck's film runs (the
// next title loaded into the idle deck) therefore only measures the file
// and remembers what it is asked to do; it takes the player when it starts.

#include <string>

#include "playback/setup/ISongVideoPlayer.h"
#include "video/directshow/CDirectVideoThread.h"

class CSongVideoPlayer : public ISongVideoPlayer {
 public:
  CSongVideoPlayer() = default;
  ~CSongVideoPlayer() override;

  HRESULT Open(const char* path) override;
  void GetFrameSize(int& width, int& height) override;
  LONGLONG GetLengthSamples() override;
  BOOL Start() override;
  BOOL Pause() override;
  BOOL Stop() override;
  BOOL SetPosition(LONGLONG milliseconds) override;
  BOOL SetPositions(LONGLONG startMs, LONGLONG stopMs) override;
  BOOL SetRate(double rate) override;
  BOOL SetFastPlay(int mode) override;
  double GetPositionPercent() override;
  void SetVolume(float factor) override;
  void SetTarget(HWND window) override;
  HWND GetTarget() override;
  BOOL GetUnusedBorders(RECT* first, RECT* second) override;
  // Whether this one's film is the one in the shared player.
  bool HoldsPlayer() const;

 private:
  // Opens this one's film in the shared player with what was asked of it
  // meanwhile; true when it holds the player then.
  bool TakePlayer();

  CThreadSyncDirectVideo m_video;
  std::string m_path;
  // What the player is given when this one takes it.
  LONGLONG m_startMs = -1;
  LONGLONG m_stopMs = -1;
  LONGLONG m_positionMs = -1;
  double m_rate = 1.0;
  float m_volume = 1.0f;
  bool m_volumeSet = false;
  HWND m_target = nullptr;
  // The file as measured while another film held the player.
  int m_width = 0;
  int m_height = 0;
  LONGLONG m_lengthSamples = 0;
};
