#pragma once
// The rendering thread "VideoEngine" as the application object drives it.
// The engine's folder implements it and the program's entry registers it;
// the waits are the engine's, each bounded by the time given.

#include "platform/base/WinTypes.h"

class IRenderingEngine {
 public:
  virtual ~IRenderingEngine();
  // Starts the thread (below normal priority); false when it cannot start.
  virtual bool Start() = 0;
  // Waits up to `timeoutMs` for the thread to report that its engine is
  // ready; false on time-out.
  virtual bool WaitUntilReady(DWORD timeoutMs) = 0;
  // Resume (before a main window runs) and pause (before it is destroyed;
  // waits up to 10 s for the pause to be confirmed).
  virtual void ResumeRendering() = 0;
  virtual void PauseRendering() = 0;
  // Ends the thread's loop and waits for it, bounded; an overrun is logged
  // with the thread's name and the shutdown goes on.
  virtual void Stop() = 0;
  // The thread's id for its thread messages (the main window's handshake);
  // 0 while it does not run.
  virtual DWORD GetThreadId() { return 0; }
};
