#pragma once
// One network share of the user's list: its UNC path, an optional login and
// the state of the last connection attempt. The password is kept in memory
// for the run only; on disk it exists only in coded form (StoredShareText).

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

  CTessoPath GetSharePath() const { return m_sharePath; }
  void SetSharePath(const CTessoPath& path) { m_sharePath = path; }
  const CString& GetUserName() const { return m_userName; }
  void SetUserName(LPCSTR name) { m_userName = name ? name : ""; }
  const CString& GetPassword() const { return m_password; }
  void SetPassword(LPCSTR password) { m_password = password ? password : ""; }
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

  CTessoPath m_sharePath;
  CString m_userName;
  CString m_password;
  bool m_connected = false;
  DWORD m_lastResult = 0;
  int m_id = 0;
};
