#pragma once
// The plain file factory of the per-folder cache: one process, no locking,
// never a change from outside. The file object keeps no buffer of its own
// (every write goes straight to the system), so unlocking has nothing to
// flush.

#include "files/cache/IFileRelatedCacheObjectFileAccessFactory.h"

class CFileRelatedCacheObject_SimpleFileAccess final : public IFileRelatedCacheObjectFileAccessFactory {
 public:
  // The one shared instance.
  static CFileRelatedCacheObject_SimpleFileAccess& Instance();

  CFileRelatedCacheFile* CreateFileObject() override;
  BOOL IsFileOpen(CFileRelatedCacheFile* file) override;
  void DeleteFile(const char* path) override;
  BOOL HasChanged(CFileRelatedCacheFile*) override { return FALSE; }
  void MarkRead(CFileRelatedCacheFile*) override {}
  BOOL Lock(CFileRelatedCacheFile*, BOOL) override { return TRUE; }
  BOOL Unlock(CFileRelatedCacheFile*) override { return TRUE; }
};
