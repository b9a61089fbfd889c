#pragma once
// The image-load job thread: one thread at the lowest priority that runs
// the full loads of the pictures the engine shows, newest first. A job
// names its target; queuing a job drops every queued job of the same
// target and asks a running one to cancel, so at most one job per target
// waits.

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/WinTypes.h"

class CRVTessoThread;

class IZTThreadAction {
 public:
  virtual ~IZTThreadAction() = default;
  virtual void Run() = 0;
  // What the job works on; jobs of one key replace each other.
  virtual const void* GetKey() = 0;
  virtual void Cancel(int flag) = 0;
  virtual int IsValid() { return 1; }
  LONG AddRef() { return ++m_refs; }
  LONG Release() {
    const LONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<LONG> m_refs{0};
};

class CThreadManager {
 public:
  static constexpr DWORD kLockTimeoutMs = 300000;

  CThreadManager();
  ~CThreadManager();
  CThreadManager(const CThreadManager&) = delete;
  CThreadManager& operator=(const CThreadManager&) = delete;

  // Queues `job` with one reference; false when the list could not be
  // locked in time (the job is not queued).
  bool Submit(IZTThreadAction* job);
  // Jobs waiting, not counting the one that runs.
  size_t GetQueuedCount();

 private:
  static UINT ThreadProc(LPVOID self);
  void Work();
  IZTThreadAction* TakeNext();

  std::timed_mutex m_lock;
  std::vector<IZTThreadAction*> m_jobs;
  IZTThreadAction* m_current = nullptr;
  HANDLE m_work = nullptr;
  std::atomic<bool> m_stop{false};
  std::unique_ptr<CRVTessoThread> m_thread;
};

// The process's job thread, made on first use; the program's end deletes it.
CThreadManager* GetThreadManager();
void DestroyThreadManager();
