#pragma once
// A blocking queue of fixed-size records between threads. Writers never
// block: a full ring grows. Readers wait while it is empty.
//
// Destroying the queue wakes its waiting readers (their Get returns false)
// and waits until every running Put and Get has left before the buffer goes.

#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/base/WinTypes.h"

class CMsgQueue {
 public:
  CMsgQueue(UINT capacity, UINT recordSize);
  virtual ~CMsgQueue();
  CMsgQueue(const CMsgQueue&) = delete;
  CMsgQueue& operator=(const CMsgQueue&) = delete;

  // False only while the queue is being destroyed.
  BOOL Put(const void* record);
  // Blocks until a record is there; false for a null destination or when
  // the queue is being destroyed.
  BOOL Get(void* record);

  UINT GetCapacity() const;
  // Readers blocked in Get right now; lets a caller (or a test) hand over
  // once a reader is known to wait.
  int GetWaitingReaders() const;

 private:
  void GrowLocked();

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<BYTE> m_buffer;
  UINT m_nCapacity;
  UINT m_nRecordSize;
  UINT m_nRead = 0;
  UINT m_nWrite = 0;
  UINT m_nWaiting = 0;
  bool m_bEmpty = true;
  bool m_bClosing = false;
  int m_nUsers = 0;
};
