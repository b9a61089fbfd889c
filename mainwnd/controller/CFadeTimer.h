#pragma once
// Measures a running crossfade on the play engine's clock. The first
// question after a finished fade starts the next one.

#include "platform/base/WinTypes.h"

class IPlayEngine;

class CFadeTimer {
 public:
  CFadeTimer() = default;
  virtual ~CFadeTimer() = default;

  void SetDuration(UINT milliseconds) { m_duration = milliseconds; }
  UINT GetDuration() const { return m_duration; }
  // 0..1; 1 without an engine or with a duration of 0.
  float GetProgress(IPlayEngine* engine);
  // True once the progress reached 1; the next GetProgress starts anew.
  bool IsFinished();
  bool IsRunning() const { return m_running; }

 private:
  UINT m_duration = 0;
  INT64 m_start = 0;
  bool m_running = false;
  float m_progress = 0.0f;
};
