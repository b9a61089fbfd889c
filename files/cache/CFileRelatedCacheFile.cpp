// The cache file over the platform's file functions.

#include "files/cache/CFileRelatedCacheFile.h"

#include "platform/base/CFileException.h"
#include "platform/files/Files.h"

namespace {

// Call this directly after the failed system call: another call in between could replace the error
// code it reads.
[[noreturn]] void ThrowLastError() {
  const DWORD error = GetLastError();
  AfxThrowFileException(CFileException::OsErrorToException(static_cast<LONG>(error)), static_cast<LONG>(error));
}

}  // namespace

CFileRelatedCacheFile::~CFileRelatedCacheFile() { Close(); }

CFileRelatedCacheFile::OpenResult CFileRelatedCacheFile::Open(const char* path, DWORD access, DWORD share,
                                                              DWORD disposition) {
  // The qualified name bypasses an override and closes the handle held here, which would otherwise
  // leak when m_hFile is overwritten.
  CFileRelatedCacheFile::Close();
  HANDLE file = CreateFileA(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return OpenResult::NotFound;
    if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) return OpenResult::AccessDenied;
    // A missing folder reports ERROR_PATH_NOT_FOUND and ends here, not as NotFound, so the cache
    // does not try to create a file in it.
    return OpenResult::Failed;
  }
  m_hFile = file;
  return OpenResult::Opened;
}

CFileRelatedCacheFile::OpenResult CFileRelatedCacheFile::OpenExclusive(const char* path) {
  return Open(path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
}

void CFileRelatedCacheFile::CreateExclusive(const char* path) {
  // CREATE_NEW fails with ERROR_FILE_EXISTS when somebody else was quicker; the exception carries
  // that code, and the cache object checks for it.
  if (Open(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW) != OpenResult::Opened) ThrowLastError();
}

CFileRelatedCacheFile::OpenResult CFileRelatedCacheFile::OpenReadOnly(const char* path) {
  return Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
}

void CFileRelatedCacheFile::Close() {
  // Closing twice does nothing, which the destructor relies on after an explicit Close.
  if (m_hFile == INVALID_HANDLE_VALUE) return;
  CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
}

ULONGLONG CFileRelatedCacheFile::GetLength() {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(m_hFile, &size)) ThrowLastError();
  return static_cast<ULONGLONG>(size.QuadPart);
}

void CFileRelatedCacheFile::SeekTo(ULONGLONG offset) {
  LARGE_INTEGER distance;
  distance.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(m_hFile, distance, nullptr, FILE_BEGIN)) ThrowLastError();
}

void CFileRelatedCacheFile::SetLength(ULONGLONG length) {
  // SetEndOfFile cuts or extends the file at the file pointer, so the seek has to come first.
  // Bytes gained by extending have no defined content until they are written.
  SeekTo(length);
  if (!SetEndOfFile(m_hFile)) ThrowLastError();
}

void CFileRelatedCacheFile::ReadAt(ULONGLONG offset, void* buffer, DWORD count) {
  SeekTo(offset);
  DWORD read = 0;
  if (!ReadFile(m_hFile, buffer, count, &read, nullptr)) ThrowLastError();
  // ReadFile reports success even when the file ends early, so only the count reveals a short
  // read.
  if (read != count) AfxThrowFileException(CFileException::endOfFile, static_cast<LONG>(ERROR_HANDLE_EOF));
}

void CFileRelatedCacheFile::WriteAt(ULONGLONG offset, const void* data, DWORD count) {
  SeekTo(offset);
  DWORD written = 0;
  if (!WriteFile(m_hFile, data, count, &written, nullptr)) ThrowLastError();
  if (written != count) AfxThrowFileException(CFileException::diskFull, static_cast<LONG>(ERROR_DISK_FULL));
}
