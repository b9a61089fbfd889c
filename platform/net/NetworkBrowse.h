#pragma once
// The browse list of the network neighbourhood through libsmbclient, behind
// the enumeration functions of WNet.h for RESOURCE_GLOBALNET: the one
// Microsoft network at the top, the workgroups of the NetBIOS browse lists,
// their servers and each server's disk shares, asked anonymously. The
// handles are this module's own, so that the enumeration functions can tell
// them from other enumerations.

#include "platform/net/WNet.h"

namespace platform {

// Reads the whole list below `parent` (null: the top).
DWORD OpenNetworkBrowse(const NETRESOURCE* parent, HANDLE* handle);
DWORD EnumNetworkBrowse(HANDLE handle, DWORD* count, void* buffer, DWORD* bufferSize);
DWORD CloseNetworkBrowse(HANDLE handle);
// Whether `handle` is an open browse enumeration.
bool IsNetworkBrowse(HANDLE handle);

}  // namespace platform
