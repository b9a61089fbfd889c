/*
 * Wraps a Win32 file handle: small helpers turn the open flags into CreateFile arguments, and the
 * other operations hand the handle to the matching Win32 call. Open sets the handle, the path and
 * m_bCloseOnDelete only once CreateFile has succeeded; Close and Abort give up the handle and the
 * duty to close it. A failed operation on the handle goes to ThrowLastError, which reads
 * GetLastError, so no other system call may come between the two. Open and GetStatus report
 * failure through their return value instead.
 */
#include "platform/files/CFile.h"

#include <string>

#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// The value 3 matches no case and opens for reading.
DWORD AccessOf(UINT flags) {
  switch (flags & 3) {
    case CFile::modeWrite: return GENERIC_WRITE;
    case CFile::modeReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
  }
}

// The share modes are numbers in one field, not separate bits: 0x30 is shareDenyRead, not
// shareExclusive with shareDenyWrite, so the whole field is compared. What the flag denies is
// turned round into what other openers may still do.
DWORD ShareOf(UINT flags) {
  switch (flags & 0x70) {
    case CFile::shareDenyWrite: return FILE_SHARE_READ;
    case CFile::shareDenyRead: return FILE_SHARE_WRITE;
    case CFile::shareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0;  // exclusive and compatibility mode
  }
}

DWORD DispositionOf(UINT flags) {
  // modeNoTruncate counts only beside modeCreate; alone it still needs an existing file.
  if (!(flags & CFile::modeCreate)) return OPEN_EXISTING;
  return (flags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
}

// A file system that keeps no time leaves a zero time.
CTime TimeOf(const FILETIME& time) {
  return time.dwLowDateTime == 0 && time.dwHighDateTime == 0 ? CTime() : CTime(time);
}

CString FullPathOf(LPCTSTR fileName) {
  char full[MAX_PATH];
  const DWORD n = GetFullPathName(fileName, MAX_PATH, full, nullptr);
  // A result of MAX_PATH or more is the buffer size needed, not a length written, so the name is
  // then kept as given.
  return n > 0 && n < MAX_PATH ? CString(full) : CString(fileName);
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(HANDLE file) : m_hFile(file), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR fileName, UINT openFlags) : CFile() {
  CFileException error;
  // The delegated constructor has finished by now, so a throw here runs the destructor, which
  // finds hFileNull and closes nothing.
  if (!Open(fileName, openFlags, &error))
    AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
  if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
  // An object can be opened again. The handle it holds is closed first, even one it took over, so
  // a failed open leaves it without a file.
  if (m_hFile != hFileNull) Abort();
  if (!fileName || !*fileName) {
    if (error) *error = CFileException(CFileException::badPath, ERROR_INVALID_NAME, fileName);
    return FALSE;
  }
  const CString full = FullPathOf(fileName);
  HANDLE handle = CreateFile(fileName, AccessOf(openFlags), ShareOf(openFlags), nullptr, DispositionOf(openFlags),
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const LONG osError = static_cast<LONG>(GetLastError());
    if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError, full);
    return FALSE;
  }
  m_hFile = handle;
  m_strFileName = full;
  m_bCloseOnDelete = TRUE;
  return TRUE;
}

void CFile::ThrowLastError() const {
  CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  // A failure without a code is still a failure.
  AfxThrowFileException(CFileException::genericException, -1, m_strFileName);
}

void CFile::Close() {
  HANDLE handle = m_hFile;
  // Reset before CloseHandle, so that a throw leaves the object closed and the destructor does not
  // close the handle again. The path is emptied last because the exception carries it.
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  if (handle != hFileNull && !CloseHandle(handle)) ThrowLastError();
  m_strFileName.Empty();
}

void CFile::Abort() {
  if (m_hFile != hFileNull) CloseHandle(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
}

UINT CFile::Read(void* buffer, UINT count) {
  if (count == 0) return 0;
  DWORD read = 0;
  if (!ReadFile(m_hFile, buffer, count, &read, nullptr)) ThrowLastError();
  return read;
}

void CFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  DWORD written = 0;
  if (!WriteFile(m_hFile, buffer, count, &written, nullptr)) ThrowLastError();
  if (written < count) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  LARGE_INTEGER distance{}, position{};
  distance.QuadPart = offset;
  // begin, current and end equal FILE_BEGIN, FILE_CURRENT and FILE_END, so `from` passes through
  // as it is.
  if (!SetFilePointerEx(m_hFile, distance, &position, from)) ThrowLastError();
  return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetPosition() const {
  LARGE_INTEGER zero{}, position{};
  if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT)) ThrowLastError();
  return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(m_hFile, &size)) ThrowLastError();
  return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG length) {
  const ULONGLONG position = GetPosition();
  // SetEndOfFile puts the end at the file pointer, so the pointer must go there first. At position
  // 80, SetLength(50) seeks to 50, cuts, then returns to 80. GetPosition and Seek are virtual, so
  // a derived class's overrides run here.
  Seek(static_cast<LONGLONG>(length), begin);
  if (!SetEndOfFile(m_hFile)) ThrowLastError();
  // The position stays where it was, even past the new end.
  Seek(static_cast<LONGLONG>(position), begin);
}

void CFile::Flush() {
  if (m_hFile != hFileNull && !FlushFileBuffers(m_hFile)) ThrowLastError();
}

CString CFile::GetFileName() const {
  // For "C:\data\a.txt" the cut is 7 and Mid(8) gives "a.txt".
  const int cut = m_strFileName.ReverseFind('\\');
  return cut < 0 ? m_strFileName : m_strFileName.Mid(cut + 1);
}

BOOL CFile::GetStatus(CFileStatus& status) const {
  status = CFileStatus();
  FILETIME created{}, accessed{}, written{};
  LARGE_INTEGER size{};
  if (m_hFile == hFileNull || !GetFileTime(m_hFile, &created, &accessed, &written) || !GetFileSizeEx(m_hFile, &size))
    return FALSE;
  status.m_ctime = TimeOf(created);
  status.m_atime = TimeOf(accessed);
  status.m_mtime = TimeOf(written);
  status.m_size = static_cast<ULONGLONG>(size.QuadPart);
  // Attributes are looked up by path, not by handle; when that fails they read as 0 and the call
  // still succeeds.
  const DWORD attributes = GetFileAttributes(m_strFileName);
  status.m_attribute = attributes == INVALID_FILE_ATTRIBUTES ? 0 : static_cast<BYTE>(attributes);
  lstrcpyn(status.m_szFullName, m_strFileName, MAX_PATH);
  return TRUE;
}

BOOL CFile::GetStatus(LPCTSTR fileName, CFileStatus& status) {
  status = CFileStatus();
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!fileName || !GetFileAttributesEx(fileName, GetFileExInfoStandard, &data)) return FALSE;
  const CString full = FullPathOf(fileName);
  lstrcpyn(status.m_szFullName, full, MAX_PATH);
  status.m_ctime = TimeOf(data.ftCreationTime);
  status.m_atime = TimeOf(data.ftLastAccessTime);
  status.m_mtime = TimeOf(data.ftLastWriteTime);
  // Widened before the shift, since 32 bits cannot be shifted by 32: high 1 and low 5 give
  // 4294967301.
  status.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  status.m_attribute = static_cast<BYTE>(data.dwFileAttributes);
  return TRUE;
}

void CFile::Remove(LPCTSTR fileName) {
  if (!DeleteFile(fileName)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), fileName);
}

void CFile::Rename(LPCTSTR oldName, LPCTSTR newName) {
  // The exception names the old path, even when the new one caused the failure.
  if (!MoveFile(oldName, newName)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), oldName);
}
