#include "thumbs/thumbnail/CGlobalRVC2Cache.h"

#include <atomic>
#include <memory>

#include "files/cache/CFileRelatedCacheObject_SimpleFileAccess.h"
#include "thumbs/thumbnail/CFileRelatedCacheObjectTesso.h"
#include "thumbs/thumbnail/CLockedWriteThroughCacheFileFactory.h"

namespace {

struct GlobalState {
  GlobalState() {
    InitializeCriticalSection(&lock);
    // The factories must outlive the shared object, which is deleted at exit.
    CLockedWriteThroughCacheFileFactory::Instance();
    CFileRelatedCacheObject_SimpleFileAccess::Instance();
  }
  ~GlobalState() {
    cache.reset();
    DeleteCriticalSection(&lock);
  }

  CRITICAL_SECTION lock;
  std::unique_ptr<CFileRelatedCacheObjectTesso> cache;
  std::atomic<BOOL> desiredLocked{TRUE};
  BOOL currentLocked = TRUE;
};

GlobalState& State() {
  static GlobalState state;
  return state;
}

}  // namespace

CGlobalRVC2Cache::~CGlobalRVC2Cache() {
  if (m_heldLock) LeaveCriticalSection(m_heldLock);
}

void CGlobalRVC2Cache::TakeLock() {
  if (m_heldLock) return;
  m_heldLock = &State().lock;
  EnterCriticalSection(m_heldLock);
}

void CGlobalRVC2Cache::SetDesiredFileAccess(BOOL lockedWriteThrough) { State().desiredLocked = lockedWriteThrough; }

CFileRelatedCacheObjectTesso* CGlobalRVC2Cache::Get() {
  TakeLock();
  GlobalState& state = State();
  const BOOL desired = state.desiredLocked;
  if (state.cache && state.currentLocked == desired) return state.cache.get();
  state.currentLocked = desired;
  IFileRelatedCacheObjectFileAccessFactory* factory =
      desired ? static_cast<IFileRelatedCacheObjectFileAccessFactory*>(&CLockedWriteThroughCacheFileFactory::Instance())
              : &CFileRelatedCacheObject_SimpleFileAccess::Instance();
  state.cache = std::make_unique<CFileRelatedCacheObjectTesso>(factory);
  return state.cache.get();
}

CTempSuppressThumbCache::CTempSuppressThumbCache() {
  TakeLock();
  State().cache.reset();
}
