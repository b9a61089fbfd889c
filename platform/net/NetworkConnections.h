#pragma once
// Connections to network shares. A share "\\server\share" is mounted through
// the desktop's network file systems (GIO, smb://server/share/), where the
// drive map finds it under its UNC name. Remembered connections are the
// network drives the drive map knows. Differences from the platform this
// stands in for: a local drive name cannot be chosen (the drive map gives
// the letters), and nothing is remembered across logins by this layer.

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

constexpr DWORD RESOURCETYPE_ANY = 0;
constexpr DWORD RESOURCETYPE_DISK = 1;
constexpr DWORD RESOURCE_CONNECTED = 1;
constexpr DWORD RESOURCE_GLOBALNET = 2;
constexpr DWORD RESOURCE_REMEMBERED = 3;

struct NETRESOURCE {
  DWORD dwScope;
  DWORD dwType;
  DWORD dwDisplayType;
  DWORD dwUsage;
  LPSTR lpLocalName;
  LPSTR lpRemoteName;
  LPSTR lpComment;
  LPSTR lpProvider;
};
using NETRESOURCEA = NETRESOURCE;
using LPNETRESOURCE = NETRESOURCE*;

// Mounts the share of `resource->lpRemoteName`; user and password may be
// null or empty (a guest login). NO_ERROR also when it is mounted already;
// ERROR_LOGON_FAILURE for refused credentials, ERROR_BAD_NET_NAME for a
// name that is no share or a server that does not answer in time,
// ERROR_NO_NETWORK when the desktop offers no network file systems. The
// password is handed to GIO only and never kept here.
DWORD WNetAddConnection3(HWND owner, LPNETRESOURCE resource, LPCSTR password, LPCSTR userName, DWORD flags);
// Unmounts the share; ERROR_NOT_CONNECTED when it is not mounted.
DWORD WNetCancelConnection2(LPCSTR name, DWORD flags, BOOL force);

// Only RESOURCE_REMEMBERED (and RESOURCE_CONNECTED) of disks: the network
// drives of the drive map, each with its local name ("Z:") and UNC name.
DWORD WNetOpenEnum(DWORD scope, DWORD type, DWORD usage, const NETRESOURCE* container, HANDLE* enumeration);
// Fills `buffer` with as many records as fit (their texts behind them);
// ERROR_NO_MORE_ITEMS at the end, ERROR_MORE_DATA when not even one fits.
DWORD WNetEnumResource(HANDLE enumeration, LPDWORD count, LPVOID buffer, LPDWORD bufferSize);
DWORD WNetCloseEnum(HANDLE enumeration);

// How long a mount may take before it counts as failed (milliseconds).
void SetNetworkConnectTimeout(DWORD milliseconds);
