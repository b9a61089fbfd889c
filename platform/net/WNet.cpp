/*
 * Answers which network type belongs to a provider name, knowing just the one Microsoft network.
 */
#include "platform/net/WNet.h"

#include <cstring>


DWORD WNetGetNetworkInformation(LPCSTR provider, NETINFOSTRUCT* information) {
  if (!provider || !information || information->cbStructure < sizeof(NETINFOSTRUCT)) return ERROR_INVALID_PARAMETER;
  if (std::strcmp(provider, kMicrosoftNetwork) != 0) return ERROR_BAD_PROVIDER;
  // Saved because the reset below clears the caller's size.
  const DWORD size = information->cbStructure;
  *information = NETINFOSTRUCT{};
  information->cbStructure = size;
  // 0x00020000 becomes 2.
  information->wNetType = static_cast<WORD>(WNNC_NET_LANMAN >> 16);
  return NO_ERROR;
}
