#pragma once
// The object of the online-service library, made by its exported factory
// "CreateOnlineService"; reference counted, its capability query in the
// fifth slot.

#include "platform/base/WinTypes.h"

class IOnlineService {
 public:
  virtual HRESULT QueryInterface(const void* iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual HRESULT Initialize(void* context) = 0;
  // Non-negative when the service offers what `flags` ask for.
  virtual HRESULT QueryCapability(void* context, int kind, DWORD flags) = 0;

 protected:
  ~IOnlineService() = default;
};

using CreateOnlineServiceFunction = HRESULT (*)(IOnlineService** object);
