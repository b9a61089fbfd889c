#pragma once
// The one per-folder cache object of the process that thumbnail readers,
// the face identification and the file operations share. A guard holds the
// process-wide lock from its first Get to its end, so that one user at a
// time works with the shared object.

#include "platform/kernel/Synch.h"

class CFileRelatedCacheObjectTesso;

class CGlobalRVC2Cache {
 public:
  CGlobalRVC2Cache() = default;
  virtual ~CGlobalRVC2Cache();
  CGlobalRVC2Cache(const CGlobalRVC2Cache&) = delete;
  CGlobalRVC2Cache& operator=(const CGlobalRVC2Cache&) = delete;

  // Takes the lock unless this guard holds it already; makes the shared
  // object, or makes it anew when the desired file access changed. Null
  // when it cannot be made.
  CFileRelatedCacheObjectTesso* Get();

  // Set before each explorer list job: TRUE for folders on drive paths,
  // where other processes share the cache files (locked access), FALSE for
  // an open play list (plain access).
  static void SetDesiredFileAccess(BOOL lockedWriteThrough);

 protected:
  void TakeLock();

 private:
  CRITICAL_SECTION* m_heldLock = nullptr;
};

// Closes the shared object's cache file while media files are moved,
// renamed or deleted; the lock is held until the guard ends.
class CTempSuppressThumbCache final : public CGlobalRVC2Cache {
 public:
  CTempSuppressThumbCache();
};
