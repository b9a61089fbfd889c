/*
 * Hands a reader's jobs to the pool entry it holds; without an entry, because none was acquired or
 * none could be made, Post fails the job itself.
 */
#include "browser/audio/CFillThread.h"

#include "browser/audio/CFillThreadIntern.h"
#include "browser/audio/CFillThreadPool.h"

CFillThread::CFillThread(CFillThreadPool* pool) : m_pool(pool ? pool : &CFillThreadPool::GetPool()) {}

CFillThread::~CFillThread() { Release(); }

void CFillThread::Acquire(int driveKey, int priority) { m_entry = m_pool->Exchange(m_entry, driveKey, priority); }

void CFillThread::Release() {
  m_pool->ReleaseThread(m_entry);
  // A second Release then passes null, which the pool ignores.
  m_entry = nullptr;
}

BOOL CFillThread::Post(const FillMessage& message) {
  if (!m_entry) {
    FailFillJob(message);
    return FALSE;
  }
  return m_entry->PostJob(message);
}
