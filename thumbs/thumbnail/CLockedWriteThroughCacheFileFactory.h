#pragma once
// The file factory of caches that lie in media folders, where other threads
// and other processes use the same cache file: its files lock every access
// and notice changes made by the others.

#include "files/cache/IFileRelatedCacheObjectFileAccessFactory.h"

class CLockedWriteThroughCacheFileFactory final : public IFileRelatedCacheObjectFileAccessFactory {
 public:
  static constexpr DWORD LockTimeout = 20000;

  // The one shared instance.
  static CLockedWriteThroughCacheFileFactory& Instance();

  CFileRelatedCacheFile* CreateFileObject() override;
  BOOL IsFileOpen(CFileRelatedCacheFile* file) override;
  void DeleteFile(const char* path) override;
  BOOL HasChanged(CFileRelatedCacheFile* file) override;
  void MarkRead(CFileRelatedCacheFile* file) override;
  BOOL Lock(CFileRelatedCacheFile* file, BOOL forWriting) override;
  // Writes back, lets the range and the mutex go.
  BOOL Unlock(CFileRelatedCacheFile* file) override;
};
