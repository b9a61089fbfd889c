#pragma once
// A named thread that runs its own message loop. Window messages reach
// DispatchThreadMessage; the window system routes them to their windows.

#include "foundation/threads/CRVThread.h"
#include "platform/kernel/Messages.h"

class CRVGuiThread : public CRVThread {
 public:
  explicit CRVGuiThread(LPCSTR name);

  // Note the order of the arguments, unlike Start.
  virtual BOOL StartGui(int priority, UINT stackSize, DWORD creationFlags, LPSECURITY_ATTRIBUTES security,
                        CRVExceptionHandler* handler, IRvThreadEnvironment* environment);

  virtual BOOL InitInstance() { return TRUE; }
  // The thread's exit code; `quitCode` is the WM_QUIT code.
  virtual int ExitInstance(int quitCode) { return quitCode; }
  virtual int Run();
  // Idle work between messages; true asks for another call.
  virtual BOOL OnIdle(LONG count);
  virtual void DispatchThreadMessage(const MSG& message);
  // Whether a message restarts idle processing.
  virtual BOOL IsIdleMessage(const MSG& message);

 private:
  static DWORD GuiEntry(LPVOID self);
};
