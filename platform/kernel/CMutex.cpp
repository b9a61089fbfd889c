/*
 * Creates the mutex and releases it; waiting on the handle and closing it are left to CSyncObject.
 */
#include "platform/kernel/CMutex.h"

#include "platform/base/CResourceException.h"

IMPLEMENT_DYNAMIC(CMutex, CSyncObject)

CMutex::CMutex(BOOL initiallyOwn, LPCTSTR name, LPSECURITY_ATTRIBUTES attributes) {
  m_hObject = CreateMutex(attributes, initiallyOwn, name);
  if (!m_hObject) AfxThrowResourceException();
}

BOOL CMutex::Unlock() { return ReleaseMutex(m_hObject); }
