#pragma once
// A thread with a message loop: Run pumps messages, lets the windows'
// objects see them first (PreTranslateMessage) and calls OnIdle when the
// queue is empty.

#include "platform/mfc/CCmdTarget.h"
#include "platform/user/User.h"

class CWnd;

class CWinThread : public CCmdTarget {
 public:
  CWinThread();
  ~CWinThread() override;

  CWnd* m_pMainWnd = nullptr;
  DWORD m_nThreadID = 0;

  virtual BOOL InitInstance();
  virtual int ExitInstance();
  virtual int Run();
  virtual BOOL PumpMessage();
  virtual BOOL PreTranslateMessage(MSG* message);
  // Work while the queue is empty; true asks for another call before waiting.
  virtual BOOL OnIdle(LONG count);
  virtual CWnd* GetMainWnd();

 protected:
  MSG m_msgCur{};
  int m_exitCode = 0;
};

// The object of the calling thread (the application on its own thread).
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
