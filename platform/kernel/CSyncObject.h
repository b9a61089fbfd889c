#pragma once
// The class library's synchronisation objects: a kernel object waited on by
// Lock and given back by Unlock. The object owns its handle.

#include "platform/base/CObject.h"
#include "platform/base/WinTypes.h"

class CSyncObject : public CObject {
  DECLARE_DYNAMIC(CSyncObject)

 public:
  ~CSyncObject() override;
  CSyncObject(const CSyncObject&) = delete;
  CSyncObject& operator=(const CSyncObject&) = delete;

  // TRUE when the object was had within `timeout` (an abandoned mutex counts).
  virtual BOOL Lock(DWORD timeout = INFINITE);
  virtual BOOL Unlock() = 0;

  operator HANDLE() const { return m_hObject; }  // NOLINT: the library converts implicitly

  HANDLE m_hObject = nullptr;

 protected:
  CSyncObject() = default;
};
