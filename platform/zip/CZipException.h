#pragma once
// The archive library's exception: thrown as a heap pointer like the class
// library's exceptions and caught as `CException*`; `m_iCause` says what
// went wrong and `m_szFileName` names the archive or the file concerned.

#include "platform/base/CException.h"
#include "platform/base/CString.h"

class CZipException : public CException {
  DECLARE_DYNAMIC(CZipException)

 public:
  enum {
    noError,
    genericError,
    badZipFile,     // not an archive, or its directory or an entry is damaged
    badCrc,         // an entry's data do not match its checksum
    badPassword,    // an encrypted entry with no or the wrong password
    fileError,      // a file could not be opened, read or written
    unsafeName,     // an entry whose name would leave the target folder
    tooLarge,       // more entries, or a longer entry, than the archive may hold
    notOpen,        // the call needs an open archive of the right mode
  };

  explicit CZipException(int cause = genericError, LPCTSTR fileName = nullptr)
      : m_iCause(cause), m_szFileName(fileName) {}

  BOOL GetErrorMessage(LPTSTR buffer, UINT maxLength, UINT* helpContext = nullptr) const override;

  int m_iCause;
  CString m_szFileName;
};

[[noreturn]] void AfxThrowZipException(int cause, LPCTSTR fileName = nullptr);
