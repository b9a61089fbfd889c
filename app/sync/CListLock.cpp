#include "app/sync/CListLock.h"

#include "platform/base/CResourceException.h"
#include "platform/kernel/Synch.h"

CListLock::CListLock() : m_noReaders(CreateEvent(nullptr, TRUE, TRUE, nullptr)) {
  if (!m_noReaders) AfxThrowResourceException();
}

CListLock::~CListLock() { CloseHandle(m_noReaders); }

void CListLock::CountReaderIn() {
  ++m_readers;
  ResetEvent(m_noReaders);
}

BOOL CListLock::LockRead(DWORD timeout) {
  m_bookkeeping.Lock();
  if (m_writer.Lock(0)) {
    CountReaderIn();
    m_writer.Unlock();
    m_bookkeeping.Unlock();
    return TRUE;
  }
  m_bookkeeping.Unlock();

  if (!m_writer.Lock(timeout)) return FALSE;
  m_bookkeeping.Lock();
  CountReaderIn();
  m_bookkeeping.Unlock();
  m_writer.Unlock();
  return TRUE;
}

void CListLock::UnlockRead() {
  m_bookkeeping.Lock();
  if (--m_readers <= 0) {
    m_readers = 0;
    SetEvent(m_noReaders);
  }
  m_bookkeeping.Unlock();
}

BOOL CListLock::AcquireWriter(DWORD timeout) {
  if (!m_writer.Lock(timeout)) return FALSE;
  if (WaitForSingleObject(m_noReaders, timeout) == WAIT_OBJECT_0) return TRUE;
  m_writer.Unlock();
  return FALSE;
}

void CListLock::ReleaseWriter() {
  m_writer.Unlock();
  // A reader that is counting itself in finishes before we return.
  m_bookkeeping.Lock();
  m_bookkeeping.Unlock();
}
