/*
 * Throws the exception by pointer, so a handler must catch a CResourceException pointer or a base
 * class pointer.
 */
#include "platform/base/CResourceException.h"

IMPLEMENT_DYNAMIC(CResourceException, CException)

BOOL CResourceException::GetErrorMessage(LPTSTR buffer, UINT maxLength, UINT* helpContext) const {
  return CopyMessage("A required resource was unavailable.", buffer, maxLength, helpContext);
}

void AfxThrowResourceException() { throw new CResourceException(); }
