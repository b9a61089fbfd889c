#include "platform/base/CFileException.h"

#include "platform/base/WinError.h"

IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {

struct CauseText {
  int cause;
  const char* text;
};

// The messages name the file where one is known ("%s" is the name).
constexpr CauseText kFileCauses[] = {
    {CFileException::none, "No error occurred."},
    {CFileException::genericException, "An unknown error occurred while accessing %s."},
    {CFileException::fileNotFound, "%s was not found."},
    {CFileException::badPath, "%s contains an incorrect path."},
    {CFileException::tooManyOpenFiles, "%s could not be opened because there are too many open files."},
    {CFileException::accessDenied, "Access to %s was denied."},
    {CFileException::invalidFile, "An incorrect file handle was associated with %s."},
    {CFileException::removeCurrentDir, "%s could not be removed because it is the current directory."},
    {CFileException::directoryFull, "%s could not be created because the directory is full."},
    {CFileException::badSeek, "Seek failed on %s."},
    {CFileException::hardIO, "A hardware I/O error was reported while accessing %s."},
    {CFileException::sharingViolation, "A sharing violation occurred while accessing %s."},
    {CFileException::lockViolation, "A locking violation occurred while accessing %s."},
    {CFileException::diskFull, "Disk full while accessing %s."},
    {CFileException::endOfFile, "An attempt was made to access %s past its end."},
};

struct OsCause {
  DWORD error;
  int cause;
};

constexpr OsCause kOsCauses[] = {
    {ERROR_SUCCESS, CFileException::none},
    {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
    {ERROR_PATH_NOT_FOUND, CFileException::badPath},
    {ERROR_INVALID_NAME, CFileException::badPath},
    {ERROR_INVALID_DRIVE, CFileException::badPath},
    {ERROR_BAD_NETPATH, CFileException::badPath},
    {ERROR_BAD_NET_NAME, CFileException::badPath},
    {ERROR_FILENAME_EXCED_RANGE, CFileException::badPath},
    {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
    {ERROR_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_NETWORK_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_WRITE_PROTECT, CFileException::accessDenied},
    {ERROR_FILE_EXISTS, CFileException::accessDenied},
    {ERROR_ALREADY_EXISTS, CFileException::accessDenied},
    {ERROR_CANNOT_MAKE, CFileException::directoryFull},
    {ERROR_INVALID_HANDLE, CFileException::invalidFile},
    {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
    {ERROR_SEEK, CFileException::badSeek},
    {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
    {ERROR_CRC, CFileException::hardIO},
    {ERROR_READ_FAULT, CFileException::hardIO},
    {ERROR_WRITE_FAULT, CFileException::hardIO},
    {ERROR_GEN_FAILURE, CFileException::hardIO},
    {ERROR_NOT_READY, CFileException::hardIO},
    {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
    {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
    {ERROR_DISK_FULL, CFileException::diskFull},
    {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
    {ERROR_HANDLE_EOF, CFileException::endOfFile},
};

}  // namespace
BOOL CFileException::GetErrorMessage(LPTSTR buffer, UINT maxLength, UINT* helpContext) const {
  const char* text = kFileCauses[genericException].text;
  for (const auto& c : kFileCauses)
    if (c.cause == m_cause) text = c.text;
  CString message;
  message.Format(text, m_strFileName.IsEmpty() ? CString("an unnamed file") : m_strFileName);
  return CopyMessage(message, buffer, maxLength, helpContext);
}

int CFileException::OsErrorToException(LONG osError) {
  for (const auto& c : kOsCauses)
    if (static_cast<LONG>(c.error) == osError) return c.cause;
  return genericException;
}

void CFileException::ThrowOsError(LONG osError, LPCTSTR fileName) {
  if (osError != 0) AfxThrowFileException(OsErrorToException(osError), osError, fileName);
}

void AfxThrowFileException(int cause, LONG osError, LPCTSTR fileName) {
  throw new CFileException(cause, osError, fileName);
}
