#include "platform/base/CMemoryException.h"

IMPLEMENT_DYNAMIC(CMemoryException, CException)

BOOL CMemoryException::GetErrorMessage(LPTSTR buffer, UINT maxLength, UINT* helpContext) const {
  return CopyMessage("Out of memory.", buffer, maxLength, helpContext);
}

void AfxThrowMemoryException() { throw new CMemoryException(); }
