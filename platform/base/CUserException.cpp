/*
 * Registers the exception's runtime class and throws it as a heap-allocated pointer.
 */
#include "platform/base/CUserException.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

void AfxThrowUserException() { throw new CUserException(); }
