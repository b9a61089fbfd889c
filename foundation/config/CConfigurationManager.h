#pragma once
// Decides where the program keeps its configuration and data and hands out
// the settings files. Two profile modes: shared (one data folder for all
// users, below the common configuration folder) and per-user (each user's
// own data folder). Paths are cached on first use and emptied by Reset.
//
// On this system the "local" and "everyone" access of shared items lets the
// other users read them; only the user who made a folder or file may write
// it. Per-user items are the user's alone.

#include <atomic>
#include <vector>

#include "foundation/ini/CRVIniFile.h"
#include "foundation/paths/RvPath.h"
#include "platform/base/CStringArray.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/UserAccounts.h"

class CSecurityAttributes;

class CConfigurationManager {
 public:
  // Flags word.
  static constexpr DWORD FLAG_READ = 1;
  static constexpr DWORD FLAG_SEVERAL_USERS = 2;
  static constexpr DWORD FLAG_MODE_CHOSEN = 4;
  static constexpr DWORD FLAG_PER_USER = 8;

  // Item kinds of GetCommonFilePath and GetDataFilePath.
  enum EItemKind {
    kItemNothing = 0,
    kItemFolder = 1,
    kItemFileOrEmpty = 2,
    kItemFileOrReport = 3,
    kItemFileCopy = 4,
    kItemFolderCopy = 5,
  };

  // `programPath`: the program file in drive form; null for the running
  // program. The program's folder holds the shipped default files.
  explicit CConfigurationManager(LPCSTR programPath = nullptr);
  CConfigurationManager(const CConfigurationManager&) = delete;
  CConfigurationManager& operator=(const CConfigurationManager&) = delete;
  virtual ~CConfigurationManager();

  virtual void Reset();
  virtual int GetProfileMode();
  virtual bool SetProfileMode(int mode);
  virtual bool IsProfileModeChosen();
  virtual bool HasSeveralUsers();
  virtual void DetectSeveralUsers();
  virtual const RvOSAL::RvPath& GetCommonFolder();
  virtual RvOSAL::RvPath& GetCommonFilePath(RvOSAL::RvPath& path, LPCSTR name, int kind);
  virtual const RvOSAL::RvPath& GetProgramSettingsPath();
  virtual CRVIniFile& GetProgramSettings(CRVIniFile& file);
  virtual CRVIniFile& OpenCommonIniFile(CRVIniFile& file, LPCSTR name);
  virtual const RvOSAL::RvPath& GetDataFolder();
  virtual RvOSAL::RvPath& GetDataFilePath(RvOSAL::RvPath& path, LPCSTR name, int kind);
  virtual const RvOSAL::RvPath& GetUserSettingsPath();
  virtual CRVIniFile& GetUserSettings(CRVIniFile& file);
  virtual CRVIniFile& OpenDataIniFile(CRVIniFile& file, LPCSTR name);
  virtual ULONGLONG GetUserDirectoriesSize();
  // Forgets the per-user folders listed in the program settings; with
  // `deleteFolders` deletes them too, but only folders that lie below this
  // program's own configuration folders.
  virtual bool RemoveUserDirectories(bool deleteFolders);
  virtual bool DeleteConfiguration();
  virtual void OnDefaultFileMissing(LPCSTR name);
  virtual void OnFolderError(const RvOSAL::RvPath& path, DWORD error);
  virtual bool ShouldMoveData(int mode);
  virtual bool MayDeleteFile(LPCSTR name);
  // The windowless upkeep of a run started only for it: the pending profile
  // copy, the common and data folders made, and every cached settings file
  // written out with the idle ones dropped.
  void RunMaintenance();

  DWORD GetFlags();
  void SaveFlags(bool flush);
  RvOSAL::RvPath GetDataFolderForMode(int mode);
  void SetCopyProfiles(const RvOSAL::RvPath& source, const RvOSAL::RvPath& destination);
  void CopyProfilesOnce();
  bool CreateFolderTree(const RvOSAL::RvPath& path, bool quiet, const SECURITY_ATTRIBUTES* attributes);
  bool DeleteFolderTree(const RvOSAL::RvPath& path);
  ULONGLONG GetFolderSize(const RvOSAL::RvPath& path);
  bool EnsureItem(const RvOSAL::RvPath& path, LPCSTR name, int kind, const SECURITY_ATTRIBUTES* attributes);
  bool CopyDefaultFile(const RvOSAL::RvPath& destination, LPCSTR name, LPCSTR subfolder,
                       const SECURITY_ATTRIBUTES* attributes);
  void GetAllUserSettingsPaths(CStringArray& paths);

  const CString& GetProgramPath() const { return m_programPath; }

 private:
  RvOSAL::RvPath BuildUserFolder() const;
  RvOSAL::RvPath SettingsFileIn(const RvOSAL::RvPath& folder) const;
  RvOSAL::RvPath& ItemPath(RvOSAL::RvPath& path, const RvOSAL::RvPath& folder, LPCSTR name, int kind,
                           const SECURITY_ATTRIBUTES* attributes);
  static void OpenOnce(CRVIniFile& file, std::atomic<bool>& opened, const RvOSAL::RvPath& path,
                       const SECURITY_ATTRIBUTES* attributes);
  bool IsOwnUserFolder(const RvOSAL::RvPath& folder);
  bool CopyFolderTree(const RvOSAL::RvPath& source, const RvOSAL::RvPath& destination);
  SECURITY_ATTRIBUTES* SharedAccess();
  SECURITY_ATTRIBUTES* PrivateAccess();
  SECURITY_ATTRIBUTES* DataAccess();

  CRITICAL_SECTION m_lock{};
  std::atomic<DWORD> m_flags{0};
  std::atomic<int> m_perUserMode{0};
  bool m_profilesCopied = false;
  RvOSAL::RvPath m_commonFolder;
  RvOSAL::RvPath m_programSettingsPath;
  CRVIniFile m_programSettings;
  RvOSAL::RvPath m_dataFolder;
  RvOSAL::RvPath m_userSettingsPath;
  CRVIniFile m_userSettings;

  // Whether each cached member above is filled; set after the member.
  std::atomic<bool> m_hasCommonFolder{false};
  std::atomic<bool> m_hasProgramSettingsPath{false};
  std::atomic<bool> m_hasProgramSettings{false};
  std::atomic<bool> m_hasDataFolder{false};
  std::atomic<bool> m_hasUserSettingsPath{false};
  std::atomic<bool> m_hasUserSettings{false};

  CString m_programPath;
  CSecurityAttributes* m_sharedAccess = nullptr;
  CSecurityAttributes* m_privateAccess = nullptr;
};

// The drive of the program's path followed by the name of its folder, with
// backslashes left out and colons made underscores: C:\Programs\Lumira\x
// gives C_Lumira.
CString GetProgramPathToken(LPCSTR programPath = nullptr);
// The machine's user accounts that may log on; -1 when they cannot be
// counted.
int CountUserAccounts();
// The accounts of `accounts` that count: enabled, with a password still
// valid, not hidden by the machine's special-accounts list, and the
// "Administrator" only when that list shows it.
int CountUserAccounts(const std::vector<platform::UserAccount>& accounts);
// The process-wide manager (the application object's when it makes one).
CConfigurationManager* GetConfigurationManager();
