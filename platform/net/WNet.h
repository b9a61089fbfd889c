#pragma once
// The network neighbourhood, enumerated through libsmbclient. The top holds
// one network, "Microsoft Windows Network" (WNNC_NET_LANMAN); below it the
// workgroups of the NetBIOS browse lists (none where no browse master
// answers), their servers ("\\NAME") and each server's disk shares
// ("\\NAME\share"; no IPC$, printers or names ending in "$"). Servers are
// asked anonymously. The client reads its settings (ports, protocols) from
// the system's smb.conf and the user's ~/.smb/smb.conf.
//
// Every call that reaches the network may block for the client's time-out:
// never call them on the GUI thread. Servers announced only through DNS-SD
// are not listed: they belong to no workgroup.

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/net/NetworkConnections.h"

// WNetOpenEnum with RESOURCE_GLOBALNET lists the neighbourhood; with
// RESOURCE_CONNECTED or RESOURCE_REMEMBERED the connected shares
// (platform/net/NetworkConnections.h). Both are handed out by
// WNetEnumResource and ended by WNetCloseEnum.

struct NETINFOSTRUCT {
  DWORD cbStructure;
  DWORD dwProviderVersion;
  DWORD dwStatus;
  DWORD dwCharacteristics;
  ULONG_PTR dwHandle;
  WORD wNetType;
  DWORD dwPrinters;
  DWORD dwDrives;
};

constexpr DWORD RESOURCETYPE_PRINT = 2;
constexpr DWORD RESOURCEUSAGE_CONNECTABLE = 1;
constexpr DWORD RESOURCEUSAGE_CONTAINER = 2;
constexpr DWORD RESOURCEDISPLAYTYPE_GENERIC = 0;
constexpr DWORD RESOURCEDISPLAYTYPE_DOMAIN = 1;
constexpr DWORD RESOURCEDISPLAYTYPE_SERVER = 2;
constexpr DWORD RESOURCEDISPLAYTYPE_SHARE = 3;
constexpr DWORD RESOURCEDISPLAYTYPE_NETWORK = 6;
constexpr DWORD WNNC_NET_LANMAN = 0x00020000;
constexpr DWORD ERROR_BAD_PROVIDER = 1204;
constexpr DWORD ERROR_NOT_CONTAINER = 1207;

// The one network's name and provider.
constexpr char kMicrosoftNetwork[] = "Microsoft Windows Network";

// The network type of a provider: WNNC_NET_LANMAN's high word for the one
// network here, ERROR_BAD_PROVIDER for any other name.
DWORD WNetGetNetworkInformation(LPCSTR provider, NETINFOSTRUCT* information);

inline DWORD WNetGetNetworkInformationA(LPCSTR provider, NETINFOSTRUCT* information) {
  return WNetGetNetworkInformation(provider, information);
}
