/*
 * Connects a share under a drive name. Connect prepares the share name and the drive name, refuses
 * either when it is longer than kMaxRemoteName, and passes both with the login to
 * WNetAddConnection3. The path and login live in the base class; this class adds the drive and
 * copies it along.
 */
#include "app/shares/CUNCMappedDriveConnection.h"

#include <string>

#include "platform/net/NetworkConnections.h"

CUNCMappedDriveConnection::CUNCMappedDriveConnection(LPCSTR remotePath, LPCSTR userName, LPCSTR password,
                                                     LPCSTR localPath)
    : CUNCServerConnection(remotePath, userName, password), m_localPath(localPath ? localPath : "") {}

CUNCMappedDriveConnection::~CUNCMappedDriveConnection() = default;

CUNCMappedDriveConnection& CUNCMappedDriveConnection::AssignMapped(const CUNCMappedDriveConnection& other) {
  Assign(other);
  m_localPath = other.m_localPath;
  return *this;
}

bool CUNCMappedDriveConnection::Connect(bool) {
  CString remote;
  // Trailing backslashes are cut below because the system takes a local device as "Z:", not "Z:\".
  std::string local = m_localPath.GetDriveString().GetString();
  while (!local.empty() && local.back() == '\\') local.pop_back();
  if (!RemoteName(remote) || local.size() > static_cast<size_t>(kMaxRemoteName)) {
    m_connected = false;
    return false;
  }
  NETRESOURCE resource{};
  resource.dwType = RESOURCETYPE_DISK;
  resource.lpLocalName = local.data();
  resource.lpRemoteName = const_cast<LPSTR>(remote.GetString());
  const DWORD result = WNetAddConnection3(nullptr, &resource, m_password.IsEmpty() ? nullptr : m_password.GetString(),
                                          m_userName.IsEmpty() ? nullptr : m_userName.GetString(), 0);
  // A mapping the system already remembers counts as connected too.
  m_connected = result == NO_ERROR || result == ERROR_DEVICE_ALREADY_REMEMBERED;
  return m_connected;
}
