#pragma once
// The play engine's clock. The engine advances it after every processing
// block by the bytes of 16-bit stereo audio the block produced; the clock
// keeps the time derived from the frames played (44100 a second) and the
// wall-clock time over the same calls side by side. The engine's play
// position is the frame count; animations and the main controller ask for
// one of the two times, chosen by the application's time base.
//
// The engine advances, restarts and syncs it under the player lock; the
// frame count and times are read by other threads without it, as
// snapshots between two advances.

#include <atomic>

#include "platform/base/WinTypes.h"

class CDSNotifyBuffer {
 public:
  // Time bases: 1 wall-clock time, 2 time from the frames played; anything
  // else (0 until the main window sets one) has no time.
  static constexpr int kTimeBaseWallClock = 1;
  static constexpr int kTimeBaseFrames = 2;

  CDSNotifyBuffer();
  virtual ~CDSNotifyBuffer();

  // After a restart the first advance zeroes both times without counting
  // its bytes, so the count begins with the second block.
  void Advance(int bytes);
  void Restart();

  LONGLONG GetFrames() const { return m_frames.load(std::memory_order_relaxed); }
  // Milliseconds in `timeBase`: the frame time (truncated) when it has the
  // bit of value 2, else the wall time when it has the bit of value 1,
  // else 0. The engine passes the application's time base.
  LONGLONG GetTime(int timeBase) const;
  // Aligns the wall time to the frame time before the time base becomes 1;
  // answers the new wall time.
  LONGLONG SyncWallClock();
  // Aligns the frame time to the wall time before the time base becomes 2.
  void SyncFrameTime();

 private:
  std::atomic<LONGLONG> m_frames{0};
  std::atomic<LONGLONG> m_wallTime{0};
  std::atomic<double> m_frameTime{0.0};
  ULONGLONG m_lastTick = 0;
  BOOL m_restartWallClock = TRUE;
  BOOL m_restartFrameCount = TRUE;
};
