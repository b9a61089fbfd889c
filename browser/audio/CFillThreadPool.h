#pragma once
// The read-ahead fill threads of the audio and video readers: one thread per
// drive and priority, so that reads from one drive queue behind each other
// while other drives and the other priority read in parallel. Idle entries
// stay and are reused; threads are never made per job.

#include <memory>
#include <vector>

#include "platform/kernel/CCriticalSection.h"

class CFillThreadIntern;

class CFillThreadPool {
 public:
  CFillThreadPool();
  // Ends every entry: each thread finishes the jobs queued before it ends.
  // No handle may hold an entry any more.
  virtual ~CFillThreadPool();
  CFillThreadPool(const CFillThreadPool&) = delete;
  CFillThreadPool& operator=(const CFillThreadPool&) = delete;

  // The process-wide pool, made on first use and ended at program end.
  static CFillThreadPool& GetPool();

  // The first entry that matches, else a new one; null when none can be made.
  CFillThreadIntern* GetThread(int driveKey, int priority);
  void ReleaseThread(CFillThreadIntern* entry);
  // Keeps `held` when it matches, else releases it and gets another.
  CFillThreadIntern* Exchange(CFillThreadIntern* held, int driveKey, int priority);
  int GetEntryCount();

 private:
  CCriticalSection m_lock;
  std::vector<std::unique_ptr<CFillThreadIntern>> m_entries;
};
