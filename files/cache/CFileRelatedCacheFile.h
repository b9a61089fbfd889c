#pragma once
// The cache file as the per-folder cache sees it: a random-access file that
// reports every failure by throwing a CFileException (as a heap pointer, the
// class library's way), so that one guard per operation catches them all.
// A factory may hand out a derived file that serves the same operations from
// a locked copy in memory.

#include "platform/base/WinTypes.h"

class CFileRelatedCacheFile {
 public:
  enum class OpenResult { Opened, NotFound, AccessDenied, Failed };

  CFileRelatedCacheFile() = default;
  virtual ~CFileRelatedCacheFile();
  CFileRelatedCacheFile(const CFileRelatedCacheFile&) = delete;
  CFileRelatedCacheFile& operator=(const CFileRelatedCacheFile&) = delete;

  // Read and write; nobody else may open the file meanwhile.
  virtual OpenResult OpenExclusive(const char* path);
  // Makes a new file, read and write, exclusive; throws when it cannot.
  virtual void CreateExclusive(const char* path);
  // Read only; others may read but not write.
  virtual OpenResult OpenReadOnly(const char* path);
  virtual void Close();
  BOOL IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }

  virtual ULONGLONG GetLength();
  virtual void SetLength(ULONGLONG length);
  // Reads exactly `count` bytes at `offset`; a short read throws.
  virtual void ReadAt(ULONGLONG offset, void* buffer, DWORD count);
  virtual void WriteAt(ULONGLONG offset, const void* data, DWORD count);

 protected:
  OpenResult Open(const char* path, DWORD access, DWORD share, DWORD disposition);
  HANDLE Handle() const { return m_hFile; }

 private:
  void SeekTo(ULONGLONG offset);

  HANDLE m_hFile = INVALID_HANDLE_VALUE;
};
