#pragma once
// A reader's hold on a fill thread: acquired with the drive of the reader's
// file and the requester's priority before each job is posted.

#include "browser/audio/FillMessage.h"

class CFillThreadIntern;
class CFillThreadPool;

class CFillThread {
 public:
  // Null: the process-wide pool.
  explicit CFillThread(CFillThreadPool* pool = nullptr);
  virtual ~CFillThread();
  CFillThread(const CFillThread&) = delete;
  CFillThread& operator=(const CFillThread&) = delete;

  void Acquire(int driveKey, int priority);
  void Release();
  // FALSE when the job was not queued; its poster has then been told
  // (FailFillJob), so a waiting poster returns at once.
  BOOL Post(const FillMessage& message);

  CFillThreadIntern* GetEntry() const { return m_entry; }

 private:
  CFillThreadPool* m_pool;
  CFillThreadIntern* m_entry = nullptr;
};
