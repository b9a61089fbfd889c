#pragma once
// A transport bar that shows the setups (the video monitor's or the
// full-screen view's): their title, times, position and play state. The
// window that owns one registers it; while none is registered the
// displays keep their texts in the main window alone.

class ITransportBar {
 public:
  virtual ~ITransportBar() = default;
  virtual void SetTitleText(int setup, const char* text) = 0;
  virtual void SetElapsedText(int setup, const char* text) = 0;
  virtual void SetTotalText(int setup, const char* text) = 0;
  // 0 … 1000 of the song.
  virtual void SetPosition(int setup, int position) = 0;
  // 0 stopped, 1 playing, 2 paused.
  virtual void SetPlayState(int setup, int state) = 0;
};

// Null while no bar is shown; not owned.
ITransportBar* FindTransportBar();
void SetTransportBar(ITransportBar* bar);
