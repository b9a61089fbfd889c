#pragma once
// The timing of a dialog's fade in or out: the dialog starts it, feeds it
// the tick count on every tick of its fade timer and sets the constant
// alpha of its layered window to what comes back. Kept apart from the
// window so that the arithmetic runs on any clock.

#include "platform/base/WinTypes.h"

class CTessoFade {
 public:
  // The dialog's fade timer and its period.
  static constexpr UINT_PTR kTimerId = 987;
  static constexpr UINT kPeriodMs = 20;

  struct Step {
    BYTE alpha;
    // The fade has run its duration: the timer stops and the dialog is
    // told the fade finished.
    bool finished;
  };

  void Start(DWORD now, UINT durationMs, bool fadeIn);
  // Elapsed time since the start (tick-count wrap-around included) and the
  // alpha for it. Ticks of a fade that is not running give a finished step
  // at the end alpha of the last direction.
  Step Tick(DWORD now);

  bool IsRunning() const { return m_running; }
  bool IsFadeIn() const { return m_fadeIn; }
  UINT Duration() const { return m_duration; }
  UINT Elapsed() const { return m_elapsed; }

 private:
  DWORD m_start = 0;
  UINT m_duration = 0;
  UINT m_elapsed = 0;
  bool m_fadeIn = true;
  bool m_running = false;
};

// A fade in runs from 50 to 255; a fade out from 205 down, dropping to 0
// once it would fall below 50. A zero duration gives the end value at once.
BYTE FadeAlpha(UINT elapsedMs, UINT durationMs, bool fadeIn);
