/*
 * Turns engine time into fade progress: GetProgress starts the clock and stores the result, and
 * IsFinished judges only that stored value.
 */
#include "mainwnd/controller/CFadeTimer.h"

#include <algorithm>

#include "playback/service/IPlaybackServices.h"

float CFadeTimer::GetProgress(IPlayEngine* engine) {
  if (!engine) {
    m_progress = 1.0f;
    return m_progress;
  }
  const INT64 now = engine->GetEngineTime();
  if (!m_running) {
    m_start = now;
    m_running = true;
  }
  if (m_duration == 0) {
    m_progress = 1.0f;
  } else {
    const double elapsed = static_cast<double>(now - m_start);
    // A clock that stepped back counts as 0; 500 of 2000 gives 0.25.
    m_progress = static_cast<float>(std::min(std::max(elapsed, 0.0) / m_duration, 1.0));
  }
  return m_progress;
}

bool CFadeTimer::IsFinished() {
  // The stored 1 remains until GetProgress runs again, so repeated calls also answer true.
  if (m_progress < 1.0f) return false;
  m_running = false;
  return true;
}
