#pragma once
// A file handle for the tag readers and writers: reads and writes at an
// offset, in chunks, closed with the object.

#include <cstddef>

#include "platform/base/WinTypes.h"

class TagFile {
 public:
  // CreateFile with the access, sharing and disposition given.
  TagFile(const char* path, DWORD access, DWORD share, DWORD disposition);
  ~TagFile();
  TagFile(const TagFile&) = delete;
  TagFile& operator=(const TagFile&) = delete;

  bool IsValid() const;
  bool Size(unsigned long long& size) const;
  // False unless all `count` bytes were read.
  bool ReadAt(unsigned long long offset, size_t count, BYTE* out) const;
  // False unless all `count` bytes were written.
  bool WriteAt(unsigned long long offset, size_t count, const BYTE* in);
  bool Flush();
  // False when closing reports an error.
  bool Close();

 private:
  HANDLE m_handle;
};
