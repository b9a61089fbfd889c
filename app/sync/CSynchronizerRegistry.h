#pragma once
// The process-wide list of synchronizers with pending invocations. Queuing
// posts the wake-up message to the target window (the main window sets
// itself as target with kMainWindowMessage); its handler calls
// DrainSynchronizers on the GUI thread. Invocations held back while the
// GUI thread is busy are tried again every 500 ms by a thread timer.
//
// Locks: the registry's lock and a synchronizer's own lock are never held
// together, and neither is held while an invocation runs.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <vector>

#include "platform/base/WinTypes.h"
#include "ui/sync/CMutex2.h"

class CThreadSynchronizer;

class CSynchronizerRegistry {
 public:
  static constexpr UINT kRetryMilliseconds = 500;
  // The main window's wake-up message, which it takes as the target's.
  static constexpr UINT kMainWindowMessage = 1408;
  // A failed post is tried this often; after that the retry timer (or the
  // next queued invocation) posts again, so a worker never spins.
  static constexpr int kPostAttempts = 4;

  CSynchronizerRegistry() = default;
  CSynchronizerRegistry(const CSynchronizerRegistry&) = delete;
  CSynchronizerRegistry& operator=(const CSynchronizerRegistry&) = delete;

  int NextSequence();
  void Enqueue(CThreadSynchronizer* synchronizer);
  // Forgets every entry of the synchronizer; off the GUI thread it also
  // waits until a drain that is running it has finished with it.
  void Remove(CThreadSynchronizer* synchronizer);
  // GUI thread; the message values are not used.
  void Drain(WPARAM wParam, LPARAM lParam, bool busy);
  // GUI thread. Null and 0 withdraw the target.
  void SetTarget(HWND window, UINT message);
  // The retry timer's work.
  void OnTimer();

  // For tests: whether entries are listed, and whether the retry timer runs.
  bool HasPending();
  bool IsTimerRunning();

 private:
  struct LockAdapter {
    CMutex2& mutex;
    void lock() { mutex.Lock(); }
    void unlock() { mutex.Unlock(); }
  };
  void PostLocked();

  CMutex2 m_lock;
  std::condition_variable_any m_runFinished;
  std::atomic<LONG> m_sequence{0};
  std::deque<CThreadSynchronizer*> m_list;
  // The drain's kept entries live here, not on its stack, so that Remove
  // reaches them too.
  std::vector<CThreadSynchronizer*> m_kept;
  CThreadSynchronizer* m_running = nullptr;
  bool m_runningRemoved = false;
  HWND m_target = nullptr;
  UINT m_message = 0;
  UINT_PTR m_timer = 0;
};

// The one registry, made on first use and never destroyed.
CSynchronizerRegistry& GetSynchronizerRegistry();
// What the main window calls for its wake-up message, and on creation and
// destruction.
void DrainSynchronizers(WPARAM wParam, LPARAM lParam, bool busy);
void SetSynchronizerTarget(HWND window, UINT message);
void SynchronizerTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
