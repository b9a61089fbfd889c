/*
 * Wraps one Win32 file handle from opening to closing. Reads and writes first move the file
 * pointer to the offset given and then loop until the whole count is done, so they depend on no
 * earlier position. On an invalid handle every operation but Close answers false.
 */
#include "thumbs/tags/TagFile.h"

#include "platform/files/FileApi.h"
#include "platform/kernel/Synch.h"

namespace {
// One MiB per call keeps each request within a DWORD whatever the size of count; 2.5 MiB take at
// least three calls.
constexpr DWORD kChunk = 1u << 20;
}  // namespace

TagFile::TagFile(const char* path, DWORD access, DWORD share, DWORD disposition)
    : m_handle(CreateFile(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)) {}

TagFile::~TagFile() { Close(); }

bool TagFile::IsValid() const { return m_handle != INVALID_HANDLE_VALUE; }

bool TagFile::Close() {
  if (!IsValid()) return true;
  const bool ok = CloseHandle(m_handle) != FALSE;
  // The handle is forgotten even when closing failed, so the destructor does not close it a second
  // time.
  m_handle = INVALID_HANDLE_VALUE;
  return ok;
}

bool TagFile::Size(unsigned long long& size) const {
  LARGE_INTEGER value{};
  if (!IsValid() || !GetFileSizeEx(m_handle, &value) || value.QuadPart < 0) return false;
  size = static_cast<unsigned long long>(value.QuadPart);
  return true;
}

bool TagFile::ReadAt(unsigned long long offset, size_t count, BYTE* out) const {
  LARGE_INTEGER where{};
  where.QuadPart = static_cast<LONGLONG>(offset);
  if (!IsValid() || !SetFilePointerEx(m_handle, where, nullptr, FILE_BEGIN)) return false;
  while (count > 0) {
    DWORD got = 0;
    const DWORD chunk = count > kChunk ? kChunk : static_cast<DWORD>(count);
    // At the end of the file ReadFile succeeds with zero bytes; without the second test the loop
    // would never end.
    if (!ReadFile(m_handle, out, chunk, &got, nullptr) || got == 0) return false;
    out += got;
    count -= got;
  }
  return true;
}

bool TagFile::WriteAt(unsigned long long offset, size_t count, const BYTE* in) {
  LARGE_INTEGER where{};
  where.QuadPart = static_cast<LONGLONG>(offset);
  if (!IsValid() || !SetFilePointerEx(m_handle, where, nullptr, FILE_BEGIN)) return false;
  while (count > 0) {
    DWORD done = 0;
    const DWORD chunk = count > kChunk ? kChunk : static_cast<DWORD>(count);
    if (!WriteFile(m_handle, in, chunk, &done, nullptr) || done == 0) return false;
    in += done;
    count -= done;
  }
  return true;
}

bool TagFile::Flush() { return IsValid() && FlushFileBuffers(m_handle); }
