// The plain file factory of the per-folder cache.

#include "files/cache/CFileRelatedCacheObject_SimpleFileAccess.h"

#include "files/cache/CFileRelatedCacheFile.h"
#include "platform/base/CFileException.h"
#include "platform/files/Files.h"

// Built on the first call and kept until the program ends; the language makes that first
// construction thread-safe.
CFileRelatedCacheObject_SimpleFileAccess& CFileRelatedCacheObject_SimpleFileAccess::Instance() {
  static CFileRelatedCacheObject_SimpleFileAccess instance;
  return instance;
}

// The factory keeps no pointer to the new object, so whoever asks for it has to delete it.
CFileRelatedCacheFile* CFileRelatedCacheObject_SimpleFileAccess::CreateFileObject() {
  return new CFileRelatedCacheFile();
}

BOOL CFileRelatedCacheObject_SimpleFileAccess::IsFileOpen(CFileRelatedCacheFile* file) {
  return file && file->IsOpen();
}

void CFileRelatedCacheObject_SimpleFileAccess::DeleteFile(const char* path) {
  // A path that does not exist also ends in the exception. The error code is read at once, before
  // another system call can replace it.
  if (!::DeleteFileA(path)) {
    const DWORD error = GetLastError();
    AfxThrowFileException(CFileException::OsErrorToException(static_cast<LONG>(error)), static_cast<LONG>(error),
                          path);
  }
}
