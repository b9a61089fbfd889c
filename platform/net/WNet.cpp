#include "platform/net/WNet.h"

#include <cstring>

#include "platform/net/NetworkBrowse.h"

// The browse list is the whole network (RESOURCE_GLOBALNET); only disk
// shares exist here, so asking for disks changes nothing.
DWORD WNetOpenEnum(DWORD scope, DWORD, DWORD, const NETRESOURCE* parent, HANDLE* handle) {
  if (handle) *handle = nullptr;
  if (scope != RESOURCE_GLOBALNET) return ERROR_NOT_SUPPORTED;
  return platform::OpenNetworkBrowse(parent, handle);
}

DWORD WNetEnumResource(HANDLE handle, DWORD* count, void* buffer, DWORD* bufferSize) {
  return platform::EnumNetworkBrowse(handle, count, buffer, bufferSize);
}

DWORD WNetCloseEnum(HANDLE handle) { return platform::CloseNetworkBrowse(handle); }

DWORD WNetGetNetworkInformation(LPCSTR provider, NETINFOSTRUCT* information) {
  if (!provider || !information || information->cbStructure < sizeof(NETINFOSTRUCT)) return ERROR_INVALID_PARAMETER;
  if (std::strcmp(provider, kMicrosoftNetwork) != 0) return ERROR_BAD_PROVIDER;
  const DWORD size = information->cbStructure;
  *information = NETINFOSTRUCT{};
  information->cbStructure = size;
  information->wNetType = static_cast<WORD>(WNNC_NET_LANMAN >> 16);
  return NO_ERROR;
}
