/*
 * Parks a worker inside Execute between two events: the first tells WaitReached that the worker
 * has arrived, the second lets it go on.
 */
#include "foundation/threads/CSuspendAsyncWorkingThread.h"

#include "platform/kernel/Synch.h"

// Both events are manual-reset, so a Resume that comes before Execute still counts. They exist
// before PostTo makes the job reachable.
CSuspendAsyncWorkingThread::CSuspendAsyncWorkingThread(CAsyncWorkingThread* worker)
    : m_hReached(CreateEvent(nullptr, TRUE, FALSE, nullptr)), m_hResume(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {
  PostTo(worker, 1, 0x7FFFFFFF);
}

CSuspendAsyncWorkingThread::~CSuspendAsyncWorkingThread() {
  CloseHandle(m_hReached);
  CloseHandle(m_hResume);
}

void CSuspendAsyncWorkingThread::Execute(LONG value) {
  SetEvent(m_hReached);
  WaitForSingleObject(m_hResume, INFINITE);
  CAsyncWorking::Execute(value);
}

bool CSuspendAsyncWorkingThread::WaitReached(DWORD waitMs) {
  return WaitForSingleObject(m_hReached, waitMs) == WAIT_OBJECT_0;
}

void CSuspendAsyncWorkingThread::Resume() { SetEvent(m_hResume); }
