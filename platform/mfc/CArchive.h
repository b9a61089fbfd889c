#pragma once
// The class library's archive: reads or writes a document's bytes through
// an open CFile, in one direction chosen when it is made. Bytes pass
// straight to the file (no buffer of its own), so the file's position is
// always the archive's; errors of the file pass through as its exceptions.

#include "platform/base/WinTypes.h"

class CFile;

class CArchive {
 public:
  enum Mode : UINT { store = 0x0, load = 0x1, bNoFlushOnDelete = 0x2 };

  // The file is not owned. The buffer arguments are the library's; this
  // archive keeps no buffer and ignores them.
  CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
  // Flushes a storing archive unless bNoFlushOnDelete was given.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  CFile* GetFile() const { return m_pFile; }
  UINT GetMode() const { return m_nMode; }

  // The bytes read; fewer at the end of the file. 0 on a storing archive.
  UINT Read(void* buffer, UINT count);
  // All bytes or the file's exception. Nothing on a loading archive.
  void Write(const void* buffer, UINT count);
  void Flush();
  // Flushes and lets go of the file; later reads give 0.
  void Close();
  // Lets go of the file without flushing.
  void Abort() { m_pFile = nullptr; }

 private:
  CFile* m_pFile;
  UINT m_nMode;
};
