/*
 * Waits on the owned handle for Lock, and closes it on destruction unless it is null.
 */
#include "platform/kernel/CSyncObject.h"

#include "platform/kernel/Synch.h"

IMPLEMENT_DYNAMIC(CSyncObject, CObject)

CSyncObject::~CSyncObject() {
  if (m_hObject) CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD timeout) {
  const DWORD result = WaitForSingleObject(m_hObject, timeout);
  return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}
