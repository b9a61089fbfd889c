/*
 * Holds one share's path and login, connects and disconnects it, and moves its values to and from
 * an ini section. The setters compare before they store, so that m_loginConnected drops as soon as
 * the login differs from the one last tried. Connect runs the path through RemoteName and leaves
 * the outcome to TakeConnectResult, which sets the result and both connection flags together.
 */
#include "app/shares/CUNCServerConnection.h"

#include <string>

#include "app/shares/StoredShareText.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/net/NetworkConnections.h"

CUNCServerConnection::CUNCServerConnection(LPCSTR sharePath, LPCSTR userName, LPCSTR password)
    : m_sharePath(sharePath ? sharePath : ""), m_userName(userName ? userName : ""),
      m_password(password ? password : "") {}

CUNCServerConnection::~CUNCServerConnection() = default;

CUNCServerConnection& CUNCServerConnection::Assign(const CUNCServerConnection& other) {
  if (&other == this) return *this;
  m_sharePath = other.m_sharePath;
  m_userName = other.m_userName;
  m_password = other.m_password;
  m_connected = other.m_connected;
  m_lastResult = other.m_lastResult;
  m_id = other.m_id;
  m_passwordPlace = other.m_passwordPlace;
  m_loginConnected = other.m_loginConnected;
  return *this;
}

void CUNCServerConnection::SetSharePath(const CTessoPath& path) {
  if (path.GetFullPathString() != m_sharePath.GetFullPathString()) m_loginConnected = false;
  m_sharePath = path;
}

void CUNCServerConnection::SetUserName(LPCSTR name) {
  const CString value = name ? name : "";
  if (value != m_userName) m_loginConnected = false;
  m_userName = value;
}

void CUNCServerConnection::SetPassword(LPCSTR password) {
  const CString value = password ? password : "";
  // Setting the same password again changes nothing, so its place survives. A new one falls back
  // to RunOnly, and a caller that knows a better place must call SetPasswordPlace afterwards.
  if (value != m_password) {
    m_loginConnected = false;
    m_passwordPlace = PasswordPlace::RunOnly;
  }
  m_password = value;
}

bool CUNCServerConnection::IsSameShare(const CUNCServerConnection& other) const {
  return m_sharePath.IsSamePath(other.m_sharePath);
}

bool CUNCServerConnection::RemoteName(CString& name) const {
  std::string text = m_sharePath.GetFullPathString().GetString();
  while (!text.empty() && text.back() == '\\') text.pop_back();
  // The limit counts after trimming: 259 bytes pass, 260 are refused, and `name` then keeps what
  // it held.
  if (text.size() > static_cast<size_t>(kMaxRemoteName)) return false;
  name = text.c_str();
  return true;
}

bool CUNCServerConnection::Connect(bool) {
  CString remote;
  if (!RemoteName(remote)) {
    // No call is made for a refused name, so an error code is noted in its place and clears both
    // flags.
    TakeConnectResult(ERROR_BAD_NET_NAME);
    return false;
  }
  NETRESOURCE resource{};
  resource.dwType = RESOURCETYPE_DISK;
  resource.lpRemoteName = const_cast<LPSTR>(remote.GetString());
  TakeConnectResult(WNetAddConnection3(nullptr, &resource, m_password, m_userName, 0));
  return m_connected;
}

void CUNCServerConnection::TakeConnectResult(DWORD result) {
  m_lastResult = result;
  m_connected = result == NO_ERROR || result == ERROR_DEVICE_ALREADY_REMEMBERED;
  m_loginConnected = m_connected;
}

bool CUNCServerConnection::Disconnect() {
  // A failed cancel leaves m_connected as it was. m_loginConnected is not touched either way: it
  // tells that the login worked, not that the share is still connected.
  if (WNetCancelConnection2(m_sharePath.GetFullPathString(), 0, FALSE) != NO_ERROR) return false;
  m_connected = false;
  return true;
}

void CUNCServerConnection::SaveToIni(CRVIniFile& ini, LPCSTR section) const {
  ini.WriteString(section, "UNCShare", EncodeStoredText(m_sharePath.GetFullPathString().GetString()).c_str());
  ini.WriteString(section, "User", EncodeStoredText(m_userName.GetString()).c_str());
  // Only an older version's password stays in the file, as it was.
  const bool older = m_passwordPlace == PasswordPlace::OlderSettings;
  // Writing an empty value, rather than skipping the key, removes a password stored there earlier.
  ini.WriteString(section, "Pass", older ? EncodeStoredText(m_password.GetString()).c_str() : "");
}

void CUNCServerConnection::LoadFromIni(CRVIniFile& ini, LPCSTR section) {
  m_sharePath = CTessoPath(DecodeStoredText(ini.GetString(section, "UNCShare", "").GetString()).c_str());
  m_userName = DecodeStoredText(ini.GetString(section, "User", "").GetString()).c_str();
  m_password = DecodeStoredText(ini.GetString(section, "Pass", "").GetString()).c_str();
  // The place is not stored itself; a password found in the file can only be an older one.
  m_passwordPlace = m_password.IsEmpty() ? PasswordPlace::RunOnly : PasswordPlace::OlderSettings;
  m_loginConnected = false;
}
