#pragma once
// One network share of the user's list: its UNC path, an optional login and
// the state of the last connection attempt. The share's file keeps the path
// and user name coded (StoredShareText); the password stays in memory for
// the run unless the user's secret store took it (SharePasswords). Files of
// older versions hold it coded there too: such a password is read, and
// written back as it was until it is kept elsewhere or given up.

#include "foundation/paths/CTessoPath.h"
#include "platform/base/CString.h"

class CRVIniFile;

class CUNCServerConnection {
 public:
  // The longest remote name a connection accepts, in bytes.
  static constexpr int kMaxRemoteName = 259;

  CUNCServerConnection() = default;
  CUNCServerConnection(LPCSTR sharePath, LPCSTR userName, LPCSTR password);
  CUNCServerConnection(const CUNCServerConnection& other) { Assign(other); }
  CUNCServerConnection& operator=(const CUNCServerConnection& other) { return Assign(other); }
  virtual ~CUNCServerConnection();

  CUNCServerConnection& Assign(const CUNCServerConnection& other);

  // Where the password waits for the next run.
  enum class PasswordPlace { RunOnly, SecretStore, OlderSettings };

  // A change of path, user name or password makes the login an untried one;
  // a changed password is held for the run only.
  CTessoPath GetSharePath() const { return m_sharePath; }
  void SetSharePath(const CTessoPath& path);
  const CString& GetUserName() const { return m_userName; }
  void SetUserName(LPCSTR name);
  const CString& GetPassword() const { return m_password; }
  void SetPassword(LPCSTR password);
  PasswordPlace GetPasswordPlace() const { return m_passwordPlace; }
  void SetPasswordPlace(PasswordPlace place) { m_passwordPlace = place; }
  // True once Connect succeeded with the path, user name and password held
  // now.
  bool ConnectedWithItsLogin() const { return m_loginConnected; }
  bool HasUserName() const { return !m_userName.IsEmpty(); }
  bool HasNoUserName() const { return m_userName.IsEmpty(); }
  int GetId() const { return m_id; }
  void SetId(int id) { m_id = id; }
  bool IsConnected() const { return m_connected; }
  // The system's answer to the last Connect (NO_ERROR before any).
  DWORD GetLastResult() const { return m_lastResult; }

  bool IsSameShare(const CUNCServerConnection& other) const;

  // A remote name longer than kMaxRemoteName bytes is refused, not cut:
  // a cut name would name another share.
  virtual bool Connect(bool interactive);
  virtual bool Disconnect();

  void SaveToIni(CRVIniFile& ini, LPCSTR section) const;
  void LoadFromIni(CRVIniFile& ini, LPCSTR section);

 protected:
  // The share path's text without trailing backslashes; false when too long.
  bool RemoteName(CString& name) const;
  // Notes the system's answer to a connection attempt.
  void TakeConnectResult(DWORD result);

  CTessoPath m_sharePath;
  CString m_userName;
  CString m_password;
  bool m_connected = false;
  DWORD m_lastResult = 0;
  int m_id = 0;
  PasswordPlace m_passwordPlace = PasswordPlace::RunOnly;
  bool m_loginConnected = false;
};
