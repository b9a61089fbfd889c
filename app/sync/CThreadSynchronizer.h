#pragma once
// Lets worker threads have work done on the GUI thread. A class derives from
// it and implements OnInvoke; any thread calls Queue to have it run there
// soon, or Invoke to queue and wait until this object's queue has been run.
// The process-wide registry wakes the GUI thread (see CSynchronizerRegistry).
//
// The GUI thread is the thread of the application object (AfxGetApp); without
// one, every call waits for the registry's drain.

#include <deque>

#include "platform/base/WinTypes.h"
#include "ui/sync/CMutex2.h"

class CThreadSynchronizer {
 public:
  struct CInvokation {
    int id;
    int sequence;
    // 0: may run at any time; otherwise held back while the GUI thread is
    // busy, or when the GUI thread runs the queue from inside Invoke.
    int param;
  };

  CThreadSynchronizer();
  CThreadSynchronizer(const CThreadSynchronizer&) = delete;
  CThreadSynchronizer& operator=(const CThreadSynchronizer&) = delete;
  // Pending invocations are dropped without running. A derived class whose
  // OnInvoke may still be running on the GUI thread calls Detach first in
  // its own destructor.
  virtual ~CThreadSynchronizer();

  // Queues, runs the queue at once when called on the GUI thread, then waits
  // up to `timeout` ms (INFINITE as -1) for the queue to empty. False on
  // time-out; the invocation then still runs later.
  virtual bool Invoke(int id, int timeout, int param);
  virtual bool Queue(int id, int param);
  virtual bool Wait(int timeout);
  virtual void OnInvoke(int id) = 0;
  // After each invocation; `last` when it emptied the queue.
  virtual void OnInvokeDone(bool last);

  // GUI thread only. True when invocations were held back (they stay queued).
  bool RunPending(bool defer);

  // Withdraws the object from the registry and waits until the GUI thread is
  // no longer running it; pending invocations are dropped.
  void Detach();

 private:
  HANDLE m_doneEvent;
  CMutex2 m_lock;
  std::deque<CInvokation> m_pending;
};

// Whether the calling thread is the application object's thread.
bool IsGuiThread();
