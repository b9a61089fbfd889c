#include "platform/base/CException.h"

#include <cstring>

#include "platform/base/Utf8.h"

IMPLEMENT_DYNAMIC(CException, CObject)

BOOL CException::GetErrorMessage(LPTSTR buffer, UINT maxLength, UINT* helpContext) const {
  CopyMessage(nullptr, buffer, maxLength, helpContext);
  return FALSE;
}

void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

BOOL CException::CopyMessage(LPCTSTR message, LPTSTR buffer, UINT maxLength, UINT* helpContext) {
  if (helpContext) *helpContext = 0;
  if (!buffer || maxLength == 0) return FALSE;
  buffer[0] = '\0';
  if (!message) return FALSE;
  utf8::CopyTerminated(buffer, maxLength, message, std::strlen(message));
  return TRUE;
}
