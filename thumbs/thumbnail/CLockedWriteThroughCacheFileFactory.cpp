/*
 * Forwards a cache object's file calls to the locked file class through one shared factory. A
 * caller takes Lock, asks HasChanged whether the contents were loaded anew, calls MarkRead once it
 * has taken them in, and ends with Unlock. A null file yields FALSE, and MarkRead ignores it.
 */
#include "thumbs/thumbnail/CLockedWriteThroughCacheFileFactory.h"

#include "files/cache/CFileRelatedCacheObject_SimpleFileAccess.h"
#include "thumbs/thumbnail/CLockedWriteThroughCacheFile.h"

namespace {

// Every file this factory sees is one it made.
CLockedWriteThroughCacheFile* Locked(CFileRelatedCacheFile* file) {
  return static_cast<CLockedWriteThroughCacheFile*>(file);
}

}  // namespace

CLockedWriteThroughCacheFileFactory& CLockedWriteThroughCacheFileFactory::Instance() {
  static CLockedWriteThroughCacheFileFactory instance;
  return instance;
}

CFileRelatedCacheFile* CLockedWriteThroughCacheFileFactory::CreateFileObject() {
  return new CLockedWriteThroughCacheFile(LockTimeout);
}

BOOL CLockedWriteThroughCacheFileFactory::IsFileOpen(CFileRelatedCacheFile* file) { return file && file->IsOpen(); }

void CLockedWriteThroughCacheFileFactory::DeleteFile(const char* path) {
  CFileRelatedCacheObject_SimpleFileAccess::Instance().DeleteFile(path);
}

BOOL CLockedWriteThroughCacheFileFactory::HasChanged(CFileRelatedCacheFile* file) {
  return file && Locked(file)->WasReloaded();
}

void CLockedWriteThroughCacheFileFactory::MarkRead(CFileRelatedCacheFile* file) {
  if (file) Locked(file)->ClearReloaded();
}

BOOL CLockedWriteThroughCacheFileFactory::Lock(CFileRelatedCacheFile* file, BOOL forWriting) {
  // The file reports success as 0 and a file that is not open as -1, hence the comparison; a
  // timeout arrives as an exception and passes through.
  return file && Locked(file)->Lock(forWriting) == 0;
}

BOOL CLockedWriteThroughCacheFileFactory::Unlock(CFileRelatedCacheFile* file) {
  // Release rather than the file's own Unlock, which would keep the mutex and go on shutting out
  // other users.
  return file && Locked(file)->Release();
}
