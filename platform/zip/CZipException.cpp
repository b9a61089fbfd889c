/*
 * Turns an archive error's cause into an English message, with the file concerned appended, and
 * gives callers one function that throws the exception.
 */
#include "platform/zip/CZipException.h"

IMPLEMENT_DYNAMIC(CZipException, CException)

namespace {

const char* CauseText(int cause) {
  switch (cause) {
    case CZipException::noError: return "No error";
    case CZipException::badZipFile: return "The archive is damaged or is no ZIP archive";
    case CZipException::badCrc: return "The data of an entry do not match its checksum";
    case CZipException::badPassword: return "The password is missing or wrong";
    case CZipException::fileError: return "A file could not be read or written";
    case CZipException::unsafeName: return "An entry's name leads outside the target folder";
    case CZipException::tooLarge: return "The archive or an entry is too large";
    case CZipException::notOpen: return "The archive is not open for this operation";
    // genericError has no case of its own and lands here with any unknown value, so the text is
    // never null.
    default: return "An archive error occurred";
  }
}

}  // namespace

BOOL CZipException::GetErrorMessage(LPTSTR buffer, UINT maxLength, UINT* helpContext) const {
  CString text = CauseText(m_iCause);
  // A fileError for a.zip reads "A file could not be read or written: a.zip".
  if (!m_szFileName.IsEmpty()) text += CString(": ") + m_szFileName;
  return CopyMessage(text, buffer, maxLength, helpContext);
}

void AfxThrowZipException(int cause, LPCTSTR fileName) { throw new CZipException(cause, fileName); }
