#pragma once
// The user's network shares, kept in "UNCPath.ini" of the profile's data
// folder, and the system's remembered network drives. One instance per
// process, made on first use; it saves the list when the application closes.
// A share's password outlives the run only once a connection with it
// succeeded (SharePasswords): the share dialog asks before it goes into an
// unencrypted file.

#include <list>

#include "app/shares/CUNCMappedDriveConnection.h"
#include "app/shares/CUNCServerConnection.h"
#include "app/shares/IUNCConnectionMgr.h"
#include "app/shares/SharePasswords.h"
#include "foundation/config/CSingleton.h"
#include "foundation/listeners/CListenerAccu.h"

class CUNCConnectionMgr : public CSingleton<CUNCConnectionMgr>, public CListenerAccu<IUNCConnectionMgr> {
 public:
  // Entries beyond this count are not read (a damaged file cannot make the
  // program loop over millions of sections).
  static constexpr UINT kMaxShares = 1000;
  static constexpr UINT kNewConnectionCaption = 64612;
  static constexpr UINT kEditConnectionCaption = 64613;

  // Loads the list at once.
  CUNCConnectionMgr();
  // Saves the list when it changed during the run: a list that could not be
  // read (a key that is not at hand) is not written over.
  ~CUNCConnectionMgr() override;

  const std::list<CUNCServerConnection>& GetShareList() const { return m_shares; }
  void LoadShares();
  void SaveShares();
  bool FindShare(LPCSTR path, CUNCServerConnection& found) const;
  bool AddShare(CUNCServerConnection& connection);
  bool RemoveShare(const CTessoPath& path);
  bool AddShareInteractive();
  bool EditShareInteractive(CUNCServerConnection& connection);
  // Stores `connection` over the stored share of its id; false for none.
  // A password the store holds for the share's former login goes.
  bool UpdateShare(const CUNCServerConnection& connection);
  // After `connection` connected: the stored share of that path and login
  // keeps its password for later runs where it does not yet (in the secret
  // service at once, in the unencrypted file only when the share dialog's
  // question gets Yes). True when the password is kept.
  bool KeepPasswordOfConnected(const CUNCServerConnection& connection);
  bool DeleteShare(const CUNCServerConnection& connection);
  bool ReconnectMappedDrive(const CTessoPath& path);
  const std::list<CUNCMappedDriveConnection>& GetRememberedDrives();
  // The network volumes mounted now, each with the drive it has, read anew
  // on every call.
  std::list<CUNCMappedDriveConnection> GetConnectedDrives() const;

 private:
  static std::list<CUNCMappedDriveConnection> EnumerateDrives(DWORD scope);

  SharePasswords m_passwords;
  std::list<CUNCServerConnection> m_shares;
  std::list<CUNCMappedDriveConnection> m_drives;
  bool m_drivesEnumerated = false;
  bool m_changed = false;
};
