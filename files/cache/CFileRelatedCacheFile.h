#pragma once
// The cache file as the per-folder cache sees it: a random-access file that
// reports every failure by throwing a CFileException (as a heap pointer, the
// class library's way), so that one guard per operation catches them all.

#include "platform/base/WinTypes.h"

class CFileRelatedCacheFile {
 public:
  enum class OpenResult { Opened, NotFound, AccessDenied, Failed };

  CFileRelatedCacheFile() = default;
  ~CFileRelatedCacheFile();
  CFileRelatedCacheFile(const CFileRelatedCacheFile&) = delete;
  CFileRelatedCacheFile& operator=(const CFileRelatedCacheFile&) = delete;

  // Read and write; nobody else may open the file meanwhile.
  OpenResult OpenExclusive(const char* path);
  // Makes a new file, read and write, exclusive; throws when it cannot.
  void CreateExclusive(const char* path);
  // Read only; others may read but not write.
  OpenResult OpenReadOnly(const char* path);
  void Close();
  BOOL IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }

  ULONGLONG GetLength() const;
  void SetLength(ULONGLONG length);
  // Reads exactly `count` bytes at `offset`; a short read throws.
  void ReadAt(ULONGLONG offset, void* buffer, DWORD count);
  void WriteAt(ULONGLONG offset, const void* data, DWORD count);

 private:
  OpenResult Open(const char* path, DWORD access, DWORD share, DWORD disposition);
  void SeekTo(ULONGLONG offset);

  HANDLE m_hFile = INVALID_HANDLE_VALUE;
};
