#pragma once
// How a per-folder cache object gets, locks and watches its file. The plain
// factory does nothing but flush; the global cache's factory serialises
// processes and reports changes made by another process.

#include "platform/base/WinTypes.h"

class CFileRelatedCacheFile;

class IFileRelatedCacheObjectFileAccessFactory {
 public:
  virtual CFileRelatedCacheFile* CreateFileObject() = 0;
  virtual BOOL IsFileOpen(CFileRelatedCacheFile* file) = 0;
  // Throws a CFileException when the file cannot be deleted.
  virtual void DeleteFile(const char* path) = 0;
  // Whether another process may have changed the file since MarkRead.
  virtual BOOL HasChanged(CFileRelatedCacheFile* file) = 0;
  virtual void MarkRead(CFileRelatedCacheFile* file) = 0;
  virtual BOOL Lock(CFileRelatedCacheFile* file, BOOL forWriting) = 0;
  virtual BOOL Unlock(CFileRelatedCacheFile* file) = 0;

 protected:
  ~IFileRelatedCacheObjectFileAccessFactory() = default;
};
