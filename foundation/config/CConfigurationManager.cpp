/*
 * Works out where the program's shared and per-user configuration lives, creates those folders and
 * opens the ini files in them. Paths, flags and open files are made on first use, cached under
 * m_lock and dropped by Reset, after which the next getter works them out again. The common folder
 * leads to the program settings, which hold the mode flags and the list of user directories; these
 * decide the data folder and with it the user settings. Getters call each other while holding the
 * lock, so it has to be re-entrant, and several test their cache again after such a call.
 */
#include "foundation/config/CConfigurationManager.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "foundation/config/CConfigManFactory.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/ini/CSID.h"
#include "foundation/ini/CSecurityAttributes.h"
#include "foundation/paths/RvFileFind.h"
#include "foundation/paths/RvPathText.h"
#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Modules.h"
#include "platform/kernel/UserAccounts.h"
#include "platform/registry/Profile.h"
#include "platform/registry/RegistryApi.h"

using RvOSAL::RvPath;

namespace {

constexpr const char* kProfilesSection = "UserProfiles";
constexpr const char* kUseProfilesKey = "UseUserProfiles";
constexpr const char* kCopySourceKey = "CopyProfilesSrc";
constexpr const char* kCopyDestinationKey = "CopyProfilesDst";
constexpr const char* kUserDirectoriesSection = "UserDirectories";
constexpr DWORD kInheritToAll = 3;  // sub-containers and objects

CString RunningProgramPath() {
  char buffer[MAX_PATH] = {};
  const DWORD n = GetModuleFileName(nullptr, buffer, MAX_PATH);
  // A result equal to the buffer size means the path was cut off; an empty path is returned rather
  // than a wrong one.
  return n > 0 && n < MAX_PATH ? CString(buffer) : CString();
}

// The name the process runs under, for the per-user folder list.
CString CurrentUserName() {
  char name[256] = "";
  DWORD size = sizeof name;
  return GetUserName(name, &size) ? CString(name) : CString();
}

// A folder below `base` (a special folder, or the fixed fallback).
RvPath FolderBelow(int kind, LPCSTR fallbackBelow, LPCSTR below) {
  RvPath base = RvPath::RvPathSpecialFolder(kind);
  if (!base.IsEmpty()) {
    base.AppendFolderText(below);
    return base;
  }
  // The fallback is already a complete path, so `below` is not appended to it.
  return RvPath(fallbackBelow);
}

// Tries the application-data folder first, then the documents folder, and last the fixed path on
// drive C.
RvPath ConfigurationBase(int appDataKind, int documentsKind) {
  RvPath base = RvPath::RvPathSpecialFolder(appDataKind);
  if (!base.IsEmpty()) {
    base.AppendFolderText("Tavik");
    return base;
  }
  return FolderBelow(documentsKind, "C:\\Tavik\\Configuration\\", "Tavik\\Configuration");
}

// False also for a path that does not exist.
bool IsFolderPath(const RvPath& path) {
  const DWORD attributes = GetFileAttributes(path.GetFullPathString());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const RvPath& path) { return GetFileAttributes(path.GetFullPathString()) != INVALID_FILE_ATTRIBUTES; }

// A link is deleted as itself: following it would reach files outside the
// tree being deleted.
bool IsLink(const RvPath& path) { return platform::IsSymbolicLink(path.GetFullPathString().str()); }

// The folder with every link on its way resolved, in drive form; empty when
// it cannot be worked out.
RvPath RealFolder(const RvPath& folder) {
  std::string resolved;
  if (!platform::ResolvedPath(folder.GetFullPathString().str(), resolved)) return RvPath();
  CString drive(resolved);
  // The trailing backslash marks the last name as a folder, so that the path comparisons in
  // IsOwnUserFolder treat it as one.
  RvOSAL::AddTrailingBackslash(drive);
  return RvPath(drive);
}

bool RemoveLink(const RvPath& path) { return platform::RemoveSymbolicLink(path.GetFullPathString().str()); }

void ApplySecurity(const RvPath& path, const SECURITY_ATTRIBUTES* attributes) {
  if (const CSecurityAttributes* security = CSecurityAttributes::FromRecord(attributes)) {
    CString text = path.GetFullPathString();
    RvOSAL::RemoveTrailingBackslash(text);
    security->ApplyToObject(text, CSecurityAttributes::kFileObject);
  }
}

RvPath FileIn(const RvPath& folder, LPCSTR name) {
  RvPath path;
  RvPath::Combine(folder, RvPath(name), path);
  return path;
}

}  // namespace

// A null path stands for the running program. The path decides the folder token, the names of the
// ini files and the place where default files are looked for.
CConfigurationManager::CConfigurationManager(LPCSTR programPath)
    : m_programPath(programPath ? CString(programPath) : RunningProgramPath()) {
  InitializeCriticalSection(&m_lock);
  m_sharedAccess = new CSecurityAttributes();
  // Folders made with the shared access pass read and execute rights for local users on to their
  // contents; the private access below gives full control to the creator.
  m_sharedAccess->CSecurityAttributesForSid(CSID::kLocal, GENERIC_READ | GENERIC_EXECUTE,
                                            CSecurityAttributes::kSetAccess, kInheritToAll);
  m_privateAccess = new CSecurityAttributes();
  m_privateAccess->CSecurityAttributesForSid(CSID::kCreatorOwner, GENERIC_ALL, CSecurityAttributes::kSetAccess,
                                             kInheritToAll);
}

CConfigurationManager::~CConfigurationManager() {
  // Has to come first: saving the flags takes m_lock and may create the common folder with
  // m_sharedAccess.
  Reset();
  delete m_sharedAccess;
  delete m_privateAccess;
  DeleteCriticalSection(&m_lock);
}

SECURITY_ATTRIBUTES* CConfigurationManager::SharedAccess() { return m_sharedAccess->GetSecurityAttributes(); }
SECURITY_ATTRIBUTES* CConfigurationManager::PrivateAccess() { return m_privateAccess->GetSecurityAttributes(); }
SECURITY_ATTRIBUTES* CConfigurationManager::DataAccess() {
  // Follows the current mode, so the first call may read the flags and open the program settings.
  return GetProfileMode() == 1 ? PrivateAccess() : SharedAccess();
}

void CConfigurationManager::Reset() {
  std::lock_guard guard(m_lock);
  // Flags never read need no writing, and writing them would make the
  // whole configuration tree of a manager that was never used.
  if (m_flags.load() & FLAG_READ) SaveFlags(false);
  // m_profilesCopied is not cleared here, so a manager looks for a pending copy just once, however
  // often it is reset.
  m_hasCommonFolder = m_hasProgramSettingsPath = m_hasProgramSettings = false;
  m_hasDataFolder = m_hasUserSettingsPath = m_hasUserSettings = false;
  m_commonFolder = RvPath();
  m_programSettingsPath = RvPath();
  m_dataFolder = RvPath();
  m_userSettingsPath = RvPath();
  m_flags = 0;
  m_programSettings.Close();
  m_userSettings.Close();
  // SaveFlags(false) above did not flush; this writes out what the ini cache still holds.
  CRVIniFile::FlushAll(true);
}

// Reads the flags once and takes the lock only for that. FLAG_READ marks them as loaded, so even a
// stored value of 0 is not read again.
DWORD CConfigurationManager::GetFlags() {
  if (!(m_flags.load() & FLAG_READ)) {
    std::lock_guard guard(m_lock);
    if (!(m_flags.load() & FLAG_READ)) {
      CRVIniFile settings;
      GetProgramSettings(settings);
      // Without a stored value the flags start as 1.
      DWORD flags = static_cast<DWORD>(settings.GetIntImpl(kProfilesSection, kUseProfilesKey, 1)) | FLAG_READ;
      if (!(flags & FLAG_MODE_CHOSEN)) {
        const RvPath install = FileIn(RvPath(RvPath(m_programPath).GetFolder()), "Install.cfg");
        // Consulted only while no mode has been chosen. A missing entry gives -1 and leaves the
        // choice open; 2 chooses the per-user mode, and any other value counts as a choice without
        // setting that mode.
        const INT share =
            static_cast<INT>(GetPrivateProfileInt("install", "UserShareConfigAndData", -1, install.GetFullPathString()));
        if (share != -1) flags |= FLAG_MODE_CHOSEN;
        if (share == 2) flags |= FLAG_PER_USER;
      }
      // Set before m_flags: a thread that sees FLAG_READ there skips the lock and goes on to use
      // the mode.
      m_perUserMode = (flags & FLAG_PER_USER) ? 1 : 0;
      m_flags = flags;
    }
  }
  return m_flags.load();
}

void CConfigurationManager::SaveFlags(bool flush) {
  std::lock_guard guard(m_lock);
  // m_perUserMode is what counts after a mode change; the per-user bit in m_flags may be outdated
  // and is therefore rebuilt from it.
  DWORD flags = m_flags.load() & ~FLAG_PER_USER;
  if (m_perUserMode) flags |= FLAG_PER_USER;
  CRVIniFile settings;
  GetProgramSettings(settings);
  settings.WriteUIntImpl(kProfilesSection, kUseProfilesKey, flags);
  if (flush) settings.Flush();
}

int CConfigurationManager::GetProfileMode() {
  // Called for its side effect: it fills in m_perUserMode.
  GetFlags();
  return m_perUserMode;
}

bool CConfigurationManager::SetProfileMode(int mode) {
  std::lock_guard guard(m_lock);
  GetFlags();
  // Setting the mode that is already active still counts as choosing it. That path returns false
  // without saving, and the flag is written by the next SaveFlags, for example in Reset.
  m_flags |= FLAG_MODE_CHOSEN;
  if (GetProfileMode() == mode) return false;
  // Has to run before m_perUserMode changes, because GetDataFolder must still answer for the old
  // mode.
  if (ShouldMoveData(mode)) SetCopyProfiles(GetDataFolder(), GetDataFolderForMode(mode));
  m_perUserMode = mode ? 1 : 0;
  SaveFlags(true);
  return true;
}

bool CConfigurationManager::IsProfileModeChosen() { return (GetFlags() & FLAG_MODE_CHOSEN) != 0; }

void CConfigurationManager::DetectSeveralUsers() {
  if (GetFlags() & FLAG_SEVERAL_USERS) return;
  // Once found, the flag stays and is saved with the others, so the accounts are not counted
  // again. While there is at most one, every call counts afresh.
  if (CountUserAccounts() > 1) m_flags |= FLAG_SEVERAL_USERS;
}

bool CConfigurationManager::HasSeveralUsers() {
  DetectSeveralUsers();
  return (m_flags.load() & FLAG_SEVERAL_USERS) != 0;
}

const RvPath& CConfigurationManager::GetCommonFolder() {
  if (m_hasCommonFolder) return m_commonFolder;
  std::lock_guard guard(m_lock);
  // Another thread may have filled the cache while this one waited for the lock.
  if (m_hasCommonFolder) return m_commonFolder;
  RvPath folder = ConfigurationBase(RvPath::kCommonAppData, RvPath::kCommonDocuments);
  folder.AppendFolderText(GetProgramPathToken(m_programPath));
  CreateFolderTree(folder, false, SharedAccess());
  m_commonFolder = folder;
  // Set before CopyProfilesOnce, which comes back here by way of the user settings and then gets
  // the cached folder at once.
  m_hasCommonFolder = true;
  CopyProfilesOnce();
  // A pending profile copy resets the manager; the folder is then worked
  // out again.
  if (!m_hasCommonFolder) return GetCommonFolder();
  return m_commonFolder;
}

RvPath& CConfigurationManager::GetCommonFilePath(RvPath& path, LPCSTR name, int kind) {
  return ItemPath(path, GetCommonFolder(), name, kind, SharedAccess());
}

// The result of EnsureItem is not passed on: the caller gets the path even when the item could not
// be made.
RvPath& CConfigurationManager::ItemPath(RvPath& path, const RvPath& folder, LPCSTR name, int kind,
                                        const SECURITY_ATTRIBUTES* attributes) {
  EnsureItem(folder, name, kind, attributes);
  // These two kinds name a folder and give a folder path; all others, kItemNothing included, give
  // a file path.
  if (kind == kItemFolder || kind == kItemFolderCopy) {
    path = folder;
    path.AppendFolderText(name);
  } else {
    path = FileIn(folder, name);
  }
  return path;
}

const RvPath& CConfigurationManager::GetProgramSettingsPath() {
  if (m_hasProgramSettingsPath) return m_programSettingsPath;
  std::lock_guard guard(m_lock);
  // A copy, not a reference, since Reset empties the cached member.
  const RvPath common = GetCommonFolder();
  // Tested again because GetCommonFolder may run the profile copy, which itself asks for the
  // program settings and so fills this path.
  if (m_hasProgramSettingsPath) return m_programSettingsPath;
  m_programSettingsPath = SettingsFileIn(common);
  m_hasProgramSettingsPath = true;
  return m_programSettingsPath;
}

CRVIniFile& CConfigurationManager::GetProgramSettings(CRVIniFile& file) {
  if (!m_hasProgramSettings) {
    std::lock_guard guard(m_lock);
    // Fetched before OpenOnce, since working out the path can already open the file through the
    // profile copy; OpenOnce then finds it open and leaves it.
    const RvPath path = GetProgramSettingsPath();
    OpenOnce(m_programSettings, m_hasProgramSettings, path, SharedAccess());
  }
  file = m_programSettings;
  return file;
}

RvPath CConfigurationManager::SettingsFileIn(const RvPath& folder) const {
  return FileIn(folder, RvPath(m_programPath).GetFileTitleString() + ".ini");
}

void CConfigurationManager::OpenOnce(CRVIniFile& file, std::atomic<bool>& opened, const RvPath& path,
                                     const SECURITY_ATTRIBUTES* attributes) {
  if (opened) return;
  file.CRVIniFileOpen(path.GetFullPathString(), 0, attributes);
  // Set only after the open call, because the getters test the flag without the lock and then use
  // the file.
  opened = true;
}

CRVIniFile& CConfigurationManager::OpenCommonIniFile(CRVIniFile& file, LPCSTR name) {
  // Closed even when no name is given, so the caller never keeps the file it had open before.
  file.Close();
  if (!name) return file;
  file.CRVIniFileOpen(FileIn(GetCommonFolder(), name).GetFullPathString(), 0, SharedAccess());
  return file;
}

const RvPath& CConfigurationManager::GetDataFolder() {
  if (m_hasDataFolder) return m_dataFolder;
  std::lock_guard guard(m_lock);
  if (m_hasDataFolder) return m_dataFolder;
  const RvPath folder = GetDataFolderForMode(GetProfileMode());
  // GetDataFolderForMode goes through GetCommonFolder, whose profile copy may have come through
  // here already.
  if (m_hasDataFolder) return m_dataFolder;
  m_dataFolder = folder;
  m_hasDataFolder = true;
  return m_dataFolder;
}

// Only puts the path together and creates nothing, so IsOwnUserFolder can use it for a mere
// comparison.
RvPath CConfigurationManager::BuildUserFolder() const {
  RvPath folder = ConfigurationBase(RvPath::kAppData, RvPath::kPersonal);
  folder.AppendFolderText(GetProgramPathToken(m_programPath));
  return folder;
}

// Creates the folder it returns, and the mode need not be the active one: SetProfileMode asks for
// the new mode's folder before switching. A failed creation is reported through OnFolderError, but
// the path is returned all the same.
RvPath CConfigurationManager::GetDataFolderForMode(int mode) {
  if (mode != 1) {
    RvPath folder = GetCommonFolder();
    folder.AppendFolderText("UserData");
    CreateFolderTree(folder, false, SharedAccess());
    return folder;
  }
  const CString user = CurrentUserName();
  if (!user.IsEmpty()) {
    CRVIniFile settings;
    GetProgramSettings(settings);
    const CString listed = settings.GetStringImpl(kUserDirectoriesSection, user, "");
    // A listed folder has precedence over the default one, so a user stays with the folder once
    // recorded.
    if (!listed.IsEmpty()) {
      CString text = listed;
      RvOSAL::AddTrailingBackslash(text);
      RvPath folder(text);
      CreateFolderTree(folder, false, PrivateAccess());
      return folder;
    }
  }
  RvPath folder = BuildUserFolder();
  // Recorded only when the folder exists and the user's name is known. The list is also what
  // RemoveUserDirectories and GetAllUserSettingsPaths work from.
  if (CreateFolderTree(folder, false, PrivateAccess()) && !user.IsEmpty()) {
    CRVIniFile settings;
    GetProgramSettings(settings);
    settings.WriteStringImpl(kUserDirectoriesSection, user, folder.GetFullPathString());
  }
  return folder;
}

RvPath& CConfigurationManager::GetDataFilePath(RvPath& path, LPCSTR name, int kind) {
  return ItemPath(path, GetDataFolder(), name, kind, DataAccess());
}

const RvPath& CConfigurationManager::GetUserSettingsPath() {
  if (m_hasUserSettingsPath) return m_userSettingsPath;
  std::lock_guard guard(m_lock);
  const RvPath data = GetDataFolder();
  // GetDataFolder can reach this method through the profile copy, so the path may be there by now.
  if (m_hasUserSettingsPath) return m_userSettingsPath;
  m_userSettingsPath = SettingsFileIn(data);
  m_hasUserSettingsPath = true;
  return m_userSettingsPath;
}

CRVIniFile& CConfigurationManager::GetUserSettings(CRVIniFile& file) {
  if (!m_hasUserSettings) {
    std::lock_guard guard(m_lock);
    const RvPath path = GetUserSettingsPath();
    OpenOnce(m_userSettings, m_hasUserSettings, path, DataAccess());
  }
  file = m_userSettings;
  return file;
}

CRVIniFile& CConfigurationManager::OpenDataIniFile(CRVIniFile& file, LPCSTR name) {
  file.Close();
  if (!name) return file;
  file.CRVIniFileOpen(FileIn(GetDataFolder(), name).GetFullPathString(), 0, DataAccess());
  return file;
}

ULONGLONG CConfigurationManager::GetUserDirectoriesSize() {
  // The sum is for folders that the shared mode does not use; in per-user mode the listed folders
  // are in use and the answer is 0.
  if (GetProfileMode() == 1) return 0;
  CRVIniFile settings;
  GetProgramSettings(settings);
  CStringArray keys, values;
  if (!settings.GetSectionEntries(kUserDirectoriesSection, keys, values)) return 0;
  ULONGLONG total = 0;
  for (INT_PTR i = 0; i < values.GetSize(); ++i) {
    CString text = values[i];
    RvOSAL::AddTrailingBackslash(text);
    total += GetFolderSize(RvPath(text));
  }
  return total;
}

// A folder named in the settings file is deleted only when it is this
// program's own: below the common configuration folder, or this user's
// configuration folder (or below it). A settings file pointing elsewhere
// must not make the program delete a home or a photo collection.
// Links on the way are resolved first, so that a link inside an own folder
// cannot lead the deletion elsewhere.
bool CConfigurationManager::IsOwnUserFolder(const RvPath& folder) {
  if (folder.IsRelative() || folder.IsRemote()) return false;
  const RvPath candidate = RealFolder(folder);
  const RvPath common = RealFolder(GetCommonFolder());
  const RvPath user = RealFolder(BuildUserFolder());
  // A path that cannot be resolved cannot be compared, so the folder counts as foreign.
  if (candidate.IsEmpty() || common.IsEmpty() || user.IsEmpty()) return false;
  // The common folder itself does not qualify, only what lies below it; the user's own folder
  // qualifies itself as well.
  return candidate.IsInside(common) || candidate.IsSamePath(user) || candidate.IsInside(user);
}

bool CConfigurationManager::RemoveUserDirectories(bool deleteFolders) {
  CRVIniFile settings;
  GetProgramSettings(settings);
  CStringArray keys, values;
  if (!settings.GetSectionEntries(kUserDirectoriesSection, keys, values)) return true;
  bool result = true;
  for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
    if (deleteFolders) {
      CString text = values[i];
      RvOSAL::AddTrailingBackslash(text);
      const RvPath folder(text);
      // The ownership test comes first, so nothing in a foreign folder is touched. A refused or
      // failed folder keeps its entry, and the loop goes on with the next.
      if (!IsOwnUserFolder(folder) || !DeleteFolderTree(folder)) {
        result = false;
        continue;
      }
    }
    settings.WriteStringImpl(kUserDirectoriesSection, keys[i], nullptr);
  }
  return result;
}

bool CConfigurationManager::DeleteConfiguration() {
  Reset();
  // The user folders go first, because their list is in the program settings below the common
  // folder.
  const bool users = RemoveUserDirectories(true);
  // Removing them opened the program settings again; they must be closed before their folder is
  // deleted.
  Reset();
  // GetCommonFolder works the path out anew and creates the folder if it is missing. It is deleted
  // even when a user folder could not be.
  const bool common = DeleteFolderTree(GetCommonFolder());
  return users && common;
}

// Does nothing here. EnsureItem calls it for kItemFileOrReport when the file is missing and no
// default could be copied.
void CConfigurationManager::OnDefaultFileMissing(LPCSTR) {}

// Does nothing here. CreateFolderTree calls it with the error code unless it was asked to be
// quiet.
void CConfigurationManager::OnFolderError(const RvPath&, DWORD) {}

// With this answer SetProfileMode switches the mode without asking for a copy of the data.
bool CConfigurationManager::ShouldMoveData(int) { return false; }

bool CConfigurationManager::MayDeleteFile(LPCSTR name) {
  // Holds at every depth and in any letter case. The kept file also keeps its folder and those
  // above it, so DeleteFolderTree then returns false.
  return !name || CString(name).CompareNoCase("Installation.ini") != 0;
}

// Only writes the two paths that CopyProfilesOnce looks for; nothing is copied here.
void CConfigurationManager::SetCopyProfiles(const RvPath& source, const RvPath& destination) {
  CRVIniFile settings;
  GetUserSettings(settings);
  settings.WriteStringImpl(kProfilesSection, kCopySourceKey, source.GetFullPathString());
  settings.WriteStringImpl(kProfilesSection, kCopyDestinationKey, destination.GetFullPathString());
}

void CConfigurationManager::RunMaintenance() {
  // Comes first because it may reset the manager; the two folders are then worked out and created
  // afterwards.
  CopyProfilesOnce();
  GetCommonFolder();
  GetDataFolder();
  CRVIniFile::FlushAll(true);
}

void CConfigurationManager::CopyProfilesOnce() {
  std::lock_guard guard(m_lock);
  if (m_profilesCopied) return;
  // Set before any work, because GetUserSettings leads through GetCommonFolder back to this
  // method.
  m_profilesCopied = true;
  CRVIniFile settings;
  GetUserSettings(settings);
  const CString source = settings.GetStringImpl(kProfilesSection, kCopySourceKey, "");
  const CString destination = settings.GetStringImpl(kProfilesSection, kCopyDestinationKey, "");
  if (source.IsEmpty() || destination.IsEmpty()) return;
  // Cleared before the copy starts, so a copy that fails or is interrupted is not tried again at
  // every start.
  settings.WriteStringImpl(kProfilesSection, kCopySourceKey, "");
  settings.WriteStringImpl(kProfilesSection, kCopyDestinationKey, "");
  settings.Close();
  // Saves and closes the ini files before their folders are copied, and drops paths that may be
  // outdated afterwards.
  Reset();
  CString destinationText = destination;
  RvOSAL::RemoveTrailingBackslash(destinationText);
  RemoveDirectory(destinationText);  // only when empty
  RvPath destinationFolder(destinationText + "\\");
  RvPath parent(destinationFolder);
  // CopyFolderTree creates just the last folder of the destination, so the parent has to exist;
  // otherwise nothing is copied.
  if (parent.GoToParentFolder() && IsFolderPath(parent)) {
    CString sourceText = source;
    RvOSAL::AddTrailingBackslash(sourceText);
    CopyFolderTree(RvPath(sourceText), destinationFolder);
  }
}

// Carries on after a failure and copies what it can; false means that at least one item is
// missing. Files already at the destination are not overwritten and count as failures.
bool CConfigurationManager::CopyFolderTree(const RvPath& source, const RvPath& destination) {
  if (!IsFolderPath(source)) return false;
  if (!Exists(destination) && !CreateDirectory(CString(destination.GetFullPathString()), nullptr)) return false;
  bool ok = true;
  RvOSAL::RvFileFind find(source);
  for (bool more = find.IsFound(); more; more = find.FindNext()) {
    if (find.IsDots()) continue;
    const RvPath from = find.GetFoundPath();
    // Leaving links out also keeps a link to a folder higher up from causing endless recursion.
    if (IsLink(from)) continue;
    RvPath to;
    RvPath::Combine(destination, find.GetFoundRelativePath(), to);
    // The call stands before "&& ok", so an earlier failure does not skip it.
    if (find.IsDirectory()) ok = CopyFolderTree(from, to) && ok;
    else ok = CopyFile(from.GetFullPathString(), to.GetFullPathString(), TRUE) && ok;
  }
  return ok;
}

// True when the folder exists at the end, whether it was found or made. The attributes go to newly
// created folders only; an existing one keeps its own.
bool CConfigurationManager::CreateFolderTree(const RvPath& path, bool quiet, const SECURITY_ATTRIBUTES* attributes) {
  if (path.IsEmpty()) return false;
  if (path.IsRoot()) return true;
  CString text = path.GetFullPathString();
  RvOSAL::RemoveTrailingBackslash(text);
  // Clears an older error code, so that the test for ERROR_ACCESS_DENIED below sees only what
  // GetFileAttributes left.
  SetLastError(0);
  const DWORD found = GetFileAttributes(text);
  if (found != INVALID_FILE_ATTRIBUTES) {
    if (found & FILE_ATTRIBUTE_DIRECTORY) return true;
    // A file in the folder's place: the folder cannot be made.
    if (!quiet) OnFolderError(path, ERROR_FILE_EXISTS);
    return false;
  }
  // Without access it cannot be told whether the folder exists, so no attempt is made to create
  // it.
  if (GetLastError() == ERROR_ACCESS_DENIED) {
    if (!quiet) OnFolderError(path, ERROR_ACCESS_DENIED);
    return false;
  }
  auto create = [&]() {
    if (CreateDirectory(text, const_cast<SECURITY_ATTRIBUTES*>(attributes))) {
      ApplySecurity(path, attributes);
      return true;
    }
    // Made by another thread or process in the meantime.
    return GetLastError() == ERROR_ALREADY_EXISTS && IsFolderPath(path);
  };
  if (create()) return true;
  RvPath parent(path);
  // With only C:\A present, C:\A\B\C fails at first; the recursion makes C:\A\B, and the second
  // create() makes C. The recursion ends at the root at the latest.
  if (parent.GoToParentFolder() && CreateFolderTree(parent, quiet, attributes) && create()) return true;
  if (!quiet) OnFolderError(path, GetLastError());
  return false;
}

bool CConfigurationManager::DeleteFolderTree(const RvPath& path) {
  // Refuses an empty path and a drive's root, whatever the caller checked.
  if (path.IsEmpty() || path.IsRoot()) return false;
  // A link in the folder's place goes as itself; its target stays.
  if (IsLink(path)) return RemoveLink(path);
  {
    // The search lives in its own block so that it is closed before RemoveDirectory; an open
    // search can keep the folder from being removed.
    RvOSAL::RvFileFind find(path);
    for (bool more = find.IsFound(); more; more = find.FindNext()) {
      if (find.IsDots()) continue;
      const RvPath found = find.GetFoundPath();
      if (IsLink(found)) {
        if (MayDeleteFile(find.GetFoundRelativePath().GetFileName())) RemoveLink(found);
      } else if (find.IsDirectory()) {
        // The result is not needed: whatever is left below makes the RemoveDirectory at the end
        // fail.
        DeleteFolderTree(found);
      } else if (MayDeleteFile(found.GetFileName())) {
        DeleteFile(found.GetFullPathString());
      }
    }
  }
  CString text = path.GetFullPathString();
  RvOSAL::RemoveTrailingBackslash(text);
  return RemoveDirectory(text) != FALSE;
}

ULONGLONG CConfigurationManager::GetFolderSize(const RvPath& path) {
  ULONGLONG total = 0;
  RvOSAL::RvFileFind find(path);
  for (bool more = find.IsFound(); more; more = find.FindNext()) {
    if (find.IsDots()) continue;
    const RvPath found = find.GetFoundPath();
    // A link's target lies elsewhere and would be counted wrongly, or without end if it led back
    // up.
    if (IsLink(found)) continue;
    if (find.IsDirectory()) total += GetFolderSize(found);
    else total += find.GetFileSize();
  }
  return total;
}

// Makes sure the item exists in the way its kind asks for; existing files are left as they are.
// kItemNothing and a null name succeed without touching the disk.
bool CConfigurationManager::EnsureItem(const RvPath& folder, LPCSTR name, int kind,
                                       const SECURITY_ATTRIBUTES* attributes) {
  if (!name || kind == kItemNothing) return true;
  if (kind == kItemFolder) {
    RvPath path(folder);
    path.AppendFolderText(name);
    return CreateFolderTree(path, false, attributes);
  }
  if (kind == kItemFolderCopy) {
    RvPath path(folder);
    path.AppendFolderText(name);
    if (!CreateFolderTree(path, false, attributes)) return false;
    RvPath shipped(RvPath(m_programPath).GetFolder());
    shipped.AppendFolderText(name);
    bool ok = true;
    RvOSAL::RvFileFind find(shipped);
    for (bool more = find.IsFound(); more; more = find.FindNext()) {
      // Only the files directly in the shipped folder are taken over, not its subfolders.
      if (find.IsDots() || find.IsDirectory()) continue;
      const CString file = find.GetFoundRelativePath().GetFileName();
      // Copies just what is missing, so files changed since an earlier copy survive.
      if (!Exists(FileIn(path, file))) ok = CopyDefaultFile(FileIn(path, file), file, name, attributes) && ok;
    }
    return ok;
  }
  const RvPath path = FileIn(folder, name);
  if (Exists(path)) return true;
  // Every file kind first tries the default file beside the program; the kinds differ in what
  // follows when there is none.
  if (CopyDefaultFile(path, name, nullptr, attributes)) return true;
  if (kind == kItemFileOrReport) {
    OnDefaultFileMissing(name);
    return false;
  }
  if (kind != kItemFileOrEmpty) return false;
  // CREATE_NEW never empties a file that someone else made since the check above. Losing that race
  // counts as success, because the file then exists.
  HANDLE file = CreateFile(path.GetFullPathString(), GENERIC_WRITE, 0, const_cast<SECURITY_ATTRIBUTES*>(attributes),
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Exists(path);
  CloseHandle(file);
  ApplySecurity(path, attributes);
  return true;
}

bool CConfigurationManager::CopyDefaultFile(const RvPath& destination, LPCSTR name, LPCSTR subfolder,
                                            const SECURITY_ATTRIBUTES* attributes) {
  if (!name) return false;
  RvPath source(RvPath(m_programPath).GetFolder());
  if (subfolder && *subfolder) source.AppendFolderText(subfolder);
  source = FileIn(source, name);
  // Quiet and with the result ignored: if the folder cannot be made, the CopyFile below fails and
  // reports it to the caller.
  CreateFolderTree(RvPath(destination.GetFolder()), true, attributes);
  // TRUE makes CopyFile fail when the destination exists, so a default never replaces a user's
  // file.
  if (!CopyFile(source.GetFullPathString(), destination.GetFullPathString(), TRUE)) return false;
  ApplySecurity(destination, attributes);
  return true;
}

void CConfigurationManager::GetAllUserSettingsPaths(CStringArray& paths) {
  paths.RemoveAll();
  // In shared mode all users have one settings file. In per-user mode there is one path for each
  // listed directory, without a check that the file exists.
  if (GetProfileMode() != 1) {
    paths.Add(GetUserSettingsPath().GetFullPathString());
    return;
  }
  CRVIniFile settings;
  GetProgramSettings(settings);
  CStringArray keys, values;
  if (!settings.GetSectionEntries(kUserDirectoriesSection, keys, values)) return;
  for (INT_PTR i = 0; i < values.GetSize(); ++i) {
    CString text = values[i];
    RvOSAL::AddTrailingBackslash(text);
    paths.Add(SettingsFileIn(RvPath(text)).GetFullPathString());
  }
}

CString GetProgramPathToken(LPCSTR programPath) {
  const RvPath program(programPath ? CString(programPath) : RunningProgramPath());
  // Drive "C:" and last folder "Editor\" give "C_Editor", a name without characters that a folder
  // name may not contain. Copies of the program in different folders can thus have separate
  // configurations.
  CString token = program.GetDriveString() + program.GetLastFolderName();
  token.Remove('\\');
  token.Replace(':', '_');
  return token;
}

int CountUserAccounts() { return CountUserAccounts(platform::EnumerateUserAccounts()); }

namespace {

// Account names (lower case) of the machine's special-accounts list with
// their visibility: 0 hides an account from the count.
std::map<CString, DWORD> SpecialAccounts() {
  std::map<CString, DWORD> listed;
  HKEY key = nullptr;
  // Without this key the map stays empty, and CountUserAccounts applies only its own rules.
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\SpecialAccounts\\UserList",
                   0, KEY_READ, &key) != ERROR_SUCCESS) {
    return listed;
  }
  for (DWORD index = 0;; ++index) {
    char name[256];
    // Name length and value size are set anew in each pass, because RegEnumValue overwrites them
    // with the lengths it found.
    DWORD nameLength = sizeof name;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    const LONG result =
        RegEnumValue(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    if (result == ERROR_NO_MORE_ITEMS) break;
    // Skips values that are not a plain DWORD, so that `value` is used only when it was filled
    // completely.
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) continue;
    CString lower(name);
    lower.MakeLower();
    listed[lower] = value;
  }
  RegCloseKey(key);
  return listed;
}

}  // namespace

// Counts the accounts a person could be expected to log on with. An unlisted administrator, a
// disabled account and one ordinary account give 1, which is not yet several users for
// DetectSeveralUsers.
int CountUserAccounts(const std::vector<platform::UserAccount>& accounts) {
  const std::map<CString, DWORD> listed = SpecialAccounts();
  int count = 0;
  for (const auto& account : accounts) {
    if (account.disabled) continue;
    if (account.passwordCanExpire && account.passwordExpired) continue;
    CString lower(account.name.c_str());
    lower.MakeLower();
    const auto it = listed.find(lower);
    const bool shown = it != listed.end() && it->second != 0;
    if (it != listed.end() && !shown) continue;
    // This account is left out unless the list shows it explicitly with a value other than 0.
    if (lower == "administrator" && !shown) continue;
    ++count;
  }
  return count;
}

namespace {

// Constant-initialised, so it is usable before and after every static
// constructor and destructor (settings and counters declared as statics
// reach it from theirs). The instance is not deleted during static
// destruction: its Reset would reach the clock and the ini cache after their
// own statics may be gone. The application resets it at exit, which saves
// everything; the process's end then reclaims the memory.
std::atomic<CConfigurationManager*> g_manager{nullptr};

}  // namespace

CConfigurationManager* GetConfigurationManager() {
  // An application object that hands out its own manager has precedence; the global one is made
  // only when it gives none.
  if (auto* factory = dynamic_cast<CConfigManFactory*>(GetApplicationObject()))
    if (CConfigurationManager* manager = factory->GetConfigurationManager()) return manager;
  CConfigurationManager* manager = g_manager.load();
  if (manager) return manager;
  auto* fresh = new CConfigurationManager();
  // Threads may get here together, but only one exchange succeeds. For the others it loads the
  // winner's pointer into `manager`, which is returned after their own instance is deleted.
  if (g_manager.compare_exchange_strong(manager, fresh)) return fresh;
  // The Reset in this destructor writes no flags, since this instance never read them.
  delete fresh;
  return manager;
}
