/*
 * Holds the share list in memory and marks changes in m_changed, which makes the destructor write
 * the file. Passwords take their own path through m_passwords: read on loading, kept after a
 * successful connection, forgotten when their share or login goes. The interactive methods run the
 * registered dialog, put its result into the list and then try to keep the password, in that
 * order. Listeners hear of added and removed shares after the list has changed. Network drives
 * come from the system instead, and the remembered ones are enumerated once per instance.
 */
#include "app/shares/CUNCConnectionMgr.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/shares/IShareConnectionDialog.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/paths/RvPath.h"
#include "foundation/usage/CCRMInt.h"
#include "platform/base/CRT.h"
#include "platform/net/NetworkConnections.h"

namespace {

constexpr UINT kNetworkCategory = 18;
constexpr char kFileName[] = "UNCPath.ini";

// False without a configuration manager, without a path or when opening fails; loading and saving
// then do nothing.
bool OpenShareFile(CRVIniFile& ini) {
  CConfigurationManager* manager = GetConfigurationManager();
  if (!manager) return false;
  RvOSAL::RvPath path;
  manager->GetDataFilePath(path, kFileName, CConfigurationManager::kItemFileOrEmpty);
  return !path.IsEmpty() && ini.CRVIniFileOpen(path.GetFullPathString());
}

void Count(LPCSTR name) {
  CCRMInt counter(kNetworkCategory, name);
  ++counter;
}

std::string SectionOf(size_t index) {
  // Gives "path0", "path1" and so on. Even a 20-digit index needs just 25 bytes with the
  // terminator.
  char section[32];
  std::snprintf(section, sizeof section, "path%zu", index);
  return section;
}

}  // namespace

// m_passwords is initialised before the body runs, and LoadShares() needs it.
CUNCConnectionMgr::CUNCConnectionMgr() : m_passwords(platform::SecretStore::User()) { LoadShares(); }

CUNCConnectionMgr::~CUNCConnectionMgr() {
  // Saving must come before the lists are cleared, or a count of 0 would be written.
  if (m_changed) SaveShares();
  m_shares.clear();
  m_drives.clear();
  RemoveAllListeners();
}

void CUNCConnectionMgr::LoadShares() {
  CRVIniFile ini;
  if (!OpenShareFile(ini)) return;
  // The negative case is handled before the cast: -1 becomes 0, whereas cast first it would turn
  // into a huge number and be cut to 1000. A count of 5000 becomes 1000.
  const UINT count = std::min<UINT>(static_cast<UINT>(std::max(0, ini.GetInt("Common", "Count", 0))), kMaxShares);
  for (UINT i = 0; i < count; ++i) {
    CUNCServerConnection connection;
    connection.LoadFromIni(ini, SectionOf(i).c_str());
    if (connection.GetSharePath().IsEmpty()) continue;
    // The id is the section's number, so skipped entries leave gaps: with path1 empty, the ids are
    // 0 and 2.
    connection.SetId(static_cast<int>(i));
    // An older version's password leaves the file once the secret service
    // holds it; without one it waits for its next connection.
    if (m_passwords.MoveToService(connection)) m_changed = true;
    m_passwords.Read(connection);
    m_shares.push_back(connection);
  }
}

void CUNCConnectionMgr::SaveShares() {
  CRVIniFile ini;
  if (!OpenShareFile(ini)) return;
  ini.WriteUInt("Common", "Count", static_cast<UINT>(m_shares.size()));
  size_t index = 0;
  // Sections are numbered by position in the list and not by id, so shares with ids 0 and 2 go to
  // path0 and path1 and have ids 0 and 1 after the next load.
  for (const CUNCServerConnection& connection : m_shares) connection.SaveToIni(ini, SectionOf(index++).c_str());
  ini.Flush();
}

bool CUNCConnectionMgr::FindShare(LPCSTR path, CUNCServerConnection& found) const {
  const RvOSAL::RvPath wanted(path ? path : "");
  for (const CUNCServerConnection& connection : m_shares) {
    // Compares the drive parts without case, so a path deeper inside a share can find it. `found`
    // is written on a match alone.
    if (_mbsicmp(reinterpret_cast<const unsigned char*>(connection.GetSharePath().GetDriveString().GetString()),
                 reinterpret_cast<const unsigned char*>(wanted.GetDriveString().GetString())) != 0)
      continue;
    found = connection;
    return true;
  }
  return false;
}

bool CUNCConnectionMgr::AddShare(CUNCServerConnection& connection) {
  // One above the largest id in use, so it cannot clash with a listed share: ids 0 and 3 give 4,
  // and an empty list gives 1. The caller's object receives the id too.
  int largest = 0;
  for (const CUNCServerConnection& share : m_shares) largest = std::max(largest, share.GetId());
  connection.SetId(largest + 1);
  m_shares.push_back(connection);
  m_changed = true;
  ForEachLocked([&](IUNCConnectionMgr* listener) { listener->OnShareAdded(this, connection); });
  return true;
}

bool CUNCConnectionMgr::RemoveShare(const CTessoPath& path) {
  auto it = std::find_if(m_shares.begin(), m_shares.end(),
                         [&](const CUNCServerConnection& share) { return share.GetSharePath().IsSamePath(path); });
  if (it == m_shares.end()) return false;
  // A copy, because the listeners are told about the share after it has left the list. `path` may
  // belong to the erased entry, so it must not be used after the erase.
  const CUNCServerConnection removed = *it;
  if (removed.GetPasswordPlace() == CUNCServerConnection::PasswordPlace::SecretStore) m_passwords.Forget(removed);
  m_shares.erase(it);
  m_changed = true;
  ForEachLocked([&](IUNCConnectionMgr* listener) { listener->OnShareRemoved(this, removed); });
  return true;
}

bool CUNCConnectionMgr::DeleteShare(const CUNCServerConnection& connection) {
  Count("UNCDelete");
  return RemoveShare(connection.GetSharePath());
}

bool CUNCConnectionMgr::AddShareInteractive() {
  IShareConnectionDialog* dialog = GetShareConnectionDialog();
  CUNCServerConnection connection;
  if (!dialog || !dialog->Run(kNewConnectionCaption, connection)) return false;
  Count("UNCAdd");
  // Must come first: KeepPasswordOfConnected() looks for the share in the list and finds nothing
  // before it is there.
  AddShare(connection);
  KeepPasswordOfConnected(connection);
  return true;
}

bool CUNCConnectionMgr::EditShareInteractive(CUNCServerConnection& connection) {
  IShareConnectionDialog* dialog = GetShareConnectionDialog();
  // Edited as a copy, so a cancelled dialog leaves the caller's connection alone.
  CUNCServerConnection edited(connection);
  if (!dialog || !dialog->Run(kEditConnectionCaption, edited)) return false;
  Count("UNCEdit");
  UpdateShare(edited);
  KeepPasswordOfConnected(edited);
  connection = edited;
  // Keeping the password records its place in the listed share and not in `edited`, so the
  // caller's copy gets it from there.
  for (const CUNCServerConnection& share : m_shares)
    if (share.GetId() == edited.GetId()) connection.SetPasswordPlace(share.GetPasswordPlace());
  return true;
}

bool CUNCConnectionMgr::UpdateShare(const CUNCServerConnection& connection) {
  for (CUNCServerConnection& share : m_shares) {
    if (share.GetId() != connection.GetId()) continue;
    // The list knows where the password lies; a copy may be older.
    const bool sameLogin = SharePasswords::SecretName(share) == SharePasswords::SecretName(connection) &&
                           share.GetPassword() == connection.GetPassword();
    const CUNCServerConnection::PasswordPlace place = share.GetPasswordPlace();
    // Has to run before the assignment below, while `share` still describes the old login. A new
    // password under the same name also counts as a different login.
    if (!sameLogin && place == CUNCServerConnection::PasswordPlace::SecretStore) m_passwords.Forget(share);
    share = connection;
    // The assignment has just replaced the place with the one from the caller's copy; for an
    // unchanged login the list's own value is put back.
    if (sameLogin) share.SetPasswordPlace(place);
    m_changed = true;
    return true;
  }
  return false;
}

bool CUNCConnectionMgr::KeepPasswordOfConnected(const CUNCServerConnection& connection) {
  // An untested or failed connection proves nothing about its password, and an empty password
  // needs no keeping.
  if (!connection.ConnectedWithItsLogin() || connection.GetPassword().IsEmpty()) return false;
  for (CUNCServerConnection& share : m_shares) {
    // Matched by path, name and password rather than by id, so a password that differs from the
    // one that connected is not marked as kept.
    if (!share.IsSameShare(connection) || share.GetUserName() != connection.GetUserName() ||
        share.GetPassword() != connection.GetPassword())
      continue;
    if (share.GetPasswordPlace() == CUNCServerConnection::PasswordPlace::SecretStore) return true;
    // The stored share is the one that connected.
    CUNCServerConnection proven(connection);
    // Takes over the list's place, since the caller's copy may carry an older one.
    proven.SetPasswordPlace(share.GetPasswordPlace());
    IShareConnectionDialog* dialog = GetShareConnectionDialog();
    // The question is passed as a function, to be asked when Keep() needs consent. Without a
    // registered dialog the answer is no.
    const bool kept = m_passwords.Keep(
        proven, [&] { return dialog && dialog->AgreesToPasswordFile(proven, m_passwords.FilePath()); });
    // Keep() works on the copy, so the resulting place has to be carried back into the list.
    share.SetPasswordPlace(proven.GetPasswordPlace());
    m_changed = true;
    return kept;
  }
  return false;
}

const std::list<CUNCMappedDriveConnection>& CUNCConnectionMgr::GetRememberedDrives() {
  if (m_drivesEnumerated) return m_drives;
  // Set before the enumeration, so a failed or empty result is also final and is not asked for
  // again.
  m_drivesEnumerated = true;
  m_drives = EnumerateDrives(RESOURCE_REMEMBERED);
  return m_drives;
}

std::list<CUNCMappedDriveConnection> CUNCConnectionMgr::GetConnectedDrives() const {
  return EnumerateDrives(RESOURCE_CONNECTED);
}

std::list<CUNCMappedDriveConnection> CUNCConnectionMgr::EnumerateDrives(DWORD scope) {
  std::list<CUNCMappedDriveConnection> drives;
  HANDLE enumeration = nullptr;
  if (WNetOpenEnum(scope, RESOURCETYPE_DISK, 0, nullptr, &enumeration) != NO_ERROR) return drives;
  std::vector<char> buffer(16384);
  for (;;) {
    std::fill(buffer.begin(), buffer.end(), 0);
    // Asks for as many entries as fit. Both values are set anew in each round because the call
    // overwrites them.
    DWORD count = 0xFFFFFFFF;
    DWORD size = static_cast<DWORD>(buffer.size());
    // Any answer but a filled buffer ends the enumeration.
    if (WNetEnumResource(enumeration, &count, buffer.data(), &size) != NO_ERROR) break;
    const auto* records = reinterpret_cast<const NETRESOURCE*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
      // The names are copied out here because the buffer is cleared and refilled in the next
      // round. A remote \\server\share becomes \\server\share\, a local Z: becomes Z:\, and a
      // missing name becomes a single backslash.
      const std::string remote = std::string(records[i].lpRemoteName ? records[i].lpRemoteName : "") + "\\";
      const std::string local = std::string(records[i].lpLocalName ? records[i].lpLocalName : "") + "\\";
      drives.emplace_back(remote.c_str(), nullptr, nullptr, local.c_str());
    }
  }
  WNetCloseEnum(enumeration);
  return drives;
}

bool CUNCConnectionMgr::ReconnectMappedDrive(const CTessoPath& path) {
  if (!path.IsRoot()) return false;
  for (const CUNCMappedDriveConnection& drive : GetRememberedDrives()) {
    if (drive.GetLocalPath().GetDriveString() != path.GetDriveString()) continue;
    // The remembered list is handed out as const, so the connection is made through a copy. The
    // first drive that matches decides the result, even when connecting fails.
    CUNCMappedDriveConnection copy(drive);
    return copy.Connect(true);
  }
  return false;
}
