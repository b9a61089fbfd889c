#pragma once
// The worker "SetupLoad": loads playlist entries into the player's decks
// while the other deck plays, so that the GUI and the audio pump never
// wait for a file. Jobs run one at a time in the order posted; each works
// on its own copy of the entry and on the deck under the deck's mutex.
//
// Stopping never suspends the thread (a thread held with a deck's mutex
// would stop the pump and the GUI for good): a stop flag is checked between
// a job's steps, and Stop joins the thread once the job in hand has reached
// its next check and let the deck go.

#include <atomic>
#include <list>
#include <memory>
#include <mutex>

#include "platform/base/WinTypes.h"

class CFileInfo;
class CMsgQueue;
class CPlaylistEntry;
class CRVTessoThread;
class CTessoSetup;

class CSetupLoadThread {
 public:
  // Messages of the queue.
  enum : UINT { kLoadMessage = 0, kQuitMessage = 1, kCloseMessage = 18 };
  static constexpr DWORD kLockWaitMs = 100;
  static constexpr DWORD kStopWarnMs = 5000;

  // Where the jobs go: the deck of a table and the loader that fills it.
  class ITarget {
   public:
    virtual ~ITarget() = default;
    // The deck of table 0 or 1; null for none.
    virtual CTessoSetup* GetSetupForLoad(int table) = 0;
    // Loads the entry's file (`record`) into `setup`; TRUE when it loaded.
    virtual BOOL LoadEntryIntoSetup(int job, CFileInfo* record, CPlaylistEntry& entry, CTessoSetup* setup, int a,
                                    int b, int c, int final) = 0;
  };

  explicit CSetupLoadThread(ITarget& target);
  ~CSetupLoadThread();
  CSetupLoadThread(const CSetupLoadThread&) = delete;
  CSetupLoadThread& operator=(const CSetupLoadThread&) = delete;

  // FALSE when the thread already runs. Without `wait`: whether the thread
  // was made; with it: after the thread has signalled its start.
  BOOL Start(BOOL wait);
  // FALSE (and nothing queued) while the thread does not run.
  BOOL PostLoad(int job, const CPlaylistEntry& entry, int table, HANDLE done, int a, int b, int c);
  // FALSE when not running; otherwise the thread has ended when it returns.
  BOOL Stop();
  BOOL IsRunning() const { return m_thread != nullptr; }
  // From the moment Stop is called until the thread has ended.
  BOOL IsStopping() const { return m_stop.load() && m_thread != nullptr; }

 private:
  struct Job;
  struct Message {
    UINT message = 0;
    Job* job = nullptr;
  };

  static UINT ThreadProc(LPVOID self);
  void Run();
  void RunJob(Job& job);
  // Under the deck's mutex: the loader's answer, or kStopped when a stop
  // came between the steps.
  static constexpr int kStopped = -1;
  int LoadLocked(Job& job, CTessoSetup& setup);
  bool Stopping() const { return m_stop.load(); }
  void WaitForStartEvent();
  void FreeJob(Job* job);

  ITarget& m_target;
  CRVTessoThread* m_thread = nullptr;
  std::unique_ptr<CMsgQueue> m_queue;
  BOOL m_waitAtStart = FALSE;
  HANDLE m_startEvent = nullptr;
  std::atomic<bool> m_stop{false};
  // Every job not yet freed, so that a stop frees those never run.
  std::mutex m_jobsLock;
  std::list<std::unique_ptr<Job>> m_jobs;
};
