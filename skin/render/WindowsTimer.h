#pragma once
// The one periodic tick of the animations: a window timer on a message-only
// window that measures the real time between two timer messages, so that a
// delayed message carries the whole delay to its listeners.
//
// The window and its timer belong to the constructing thread; the listener
// list may be changed from any thread. Destruction does not stop the timer:
// the owner calls Stop and destroys the window first.

#include "foundation/listeners/CListenerAccu.h"
#include "skin/render/ITimerListener.h"
#include "skin/render/MessageWindow.h"

namespace rvlibs::timing {

using TimerListenerAccu = CListenerAccu<ITimerListener>;

class WindowsTimer : public MessageWindow, public TimerListenerAccu {
 public:
  WindowsTimer();
  ~WindowsTimer() override;

  // Takes effect at the next Start; a running timer keeps its period.
  void SetInterval(unsigned int milliseconds) { m_interval = milliseconds; }
  unsigned int GetInterval() const { return m_interval; }
  bool IsRunning() const { return m_timerId != 0; }

  // Starts or restarts the timer and the elapsed-time measurement.
  void Start();
  // The result of KillTimer.
  BOOL Stop();

 protected:
  // Any timer message counts as a tick, whatever its identifier.
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  unsigned int m_interval = 40;
  unsigned int m_timerId = 0;
  unsigned int m_lastTime = 0;
};

}  // namespace rvlibs::timing
