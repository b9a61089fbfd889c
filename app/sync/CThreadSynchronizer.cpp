#include "app/sync/CThreadSynchronizer.h"

#include <vector>

#include "app/sync/CSynchronizerRegistry.h"
#include "platform/base/CResourceException.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"
#include "platform/mfc/CWinApp.h"

bool IsGuiThread() {
  const CWinApp* app = AfxGetApp();
  return app && app->m_nThreadID == GetCurrentThreadId();
}

CThreadSynchronizer::CThreadSynchronizer() : m_doneEvent(CreateEvent(nullptr, FALSE, FALSE, nullptr)) {
  if (!m_doneEvent) AfxThrowResourceException();
}

CThreadSynchronizer::~CThreadSynchronizer() {
  Detach();
  CloseHandle(m_doneEvent);
}

void CThreadSynchronizer::Detach() {
  GetSynchronizerRegistry().Remove(this);
  m_lock.Lock();
  m_pending.clear();
  m_lock.Unlock();
}

bool CThreadSynchronizer::Invoke(int id, int timeout, int param) {
  Queue(id, param);
  if (IsGuiThread()) RunPending(true);
  return Wait(timeout);
}

bool CThreadSynchronizer::Queue(int id, int param) {
  const int sequence = GetSynchronizerRegistry().NextSequence();
  m_lock.Lock();
  m_pending.push_back({id, sequence, param});
  m_lock.Unlock();
  GetSynchronizerRegistry().Enqueue(this);
  return true;
}

bool CThreadSynchronizer::Wait(int timeout) {
  return WaitForSingleObject(m_doneEvent, static_cast<DWORD>(timeout)) == WAIT_OBJECT_0;
}

void CThreadSynchronizer::OnInvokeDone(bool) {}

bool CThreadSynchronizer::RunPending(bool defer) {
  std::vector<CInvokation> deferred;
  m_lock.Lock();
  while (!m_pending.empty()) {
    const CInvokation invokation = m_pending.front();
    m_pending.pop_front();
    const bool last = m_pending.empty() && deferred.empty();
    m_lock.Unlock();
    if (defer && invokation.param != 0) {
      deferred.push_back(invokation);
    } else {
      OnInvoke(invokation.id);
      if (last) SetEvent(m_doneEvent);
      OnInvokeDone(last);
      if (last) return false;
    }
    m_lock.Lock();
  }
  m_pending.insert(m_pending.end(), deferred.begin(), deferred.end());
  m_lock.Unlock();
  return !deferred.empty();
}
