#pragma once
// A lock for a list that many threads read and few change: readers share it,
// a writer holds it alone and waits until the last reader has left. A
// reader holds the writer mutex only for the moment of counting itself in,
// so readers never block each other, while a waiting writer keeps new
// readers out.
//
// Callers pair the calls themselves and skip their work when a lock call
// returns FALSE. The writer must release on the thread that acquired.

#include "platform/base/WinTypes.h"
#include "platform/kernel/CCriticalSection.h"
#include "platform/kernel/CMutex.h"

class CListLock {
 public:
  CListLock();
  CListLock(const CListLock&) = delete;
  CListLock& operator=(const CListLock&) = delete;
  virtual ~CListLock();

  BOOL LockRead(DWORD timeout);
  void UnlockRead();
  // Waits for the writer mutex and then for the readers, each up to
  // `timeout`: a writer may wait up to twice the time.
  BOOL AcquireWriter(DWORD timeout);
  void ReleaseWriter();

 private:
  void CountReaderIn();

  LONG m_readers = 0;
  CMutex m_writer;
  HANDLE m_noReaders;
  CCriticalSection m_bookkeeping;
};
