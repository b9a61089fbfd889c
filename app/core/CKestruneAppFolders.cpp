// Where the run keeps its files: the program file, the temporary folder and
// the user's media folders, each taken from the user settings when set. The
// media folders lie in the user's home and are made by whatever first
// writes into them, never at start.
#include <string>

#include "app/core/CKestruneApp.h"
#include "app/sysinfo/SystemInformation.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/paths/RvPath.h"
#include "foundation/system/SystemQueries.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"

namespace {

std::string KestruneAppFoldersWithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

// The folder's path whether or not it exists yet: asking makes nothing.
std::string SpecialFolder(int csidl) {
  const std::string linux = platform::SpecialLinuxFolder(csidl);
  return linux.empty() ? std::string() : KestruneAppFoldersWithBackslash(platform::ToDrivePath(linux));
}

bool MakeFolder(CConfigurationManager* manager, const std::string& folder) {
  return !folder.empty() && manager->CreateFolderTree(RvOSAL::RvPath(folder.c_str()), true, nullptr);
}

struct MediaFolder {
  const char* key;
  int csidl;
};

constexpr MediaFolder kMediaFolders[] = {
    {"My Music", CSIDL_MYMUSIC},
    {"My Photos", CSIDL_MYPICTURES},
    {"My Videos", CSIDL_MYVIDEO},
};

}  // namespace

const std::string& CKestruneApp::GetModulePath() {
  if (m_modulePath.empty()) {
    CString path;
    GetProgramFilePath(path);
    m_modulePath = path.GetString();
  }
  return m_modulePath;
}

CString CKestruneApp::GetProductName() { return GetInstallSetting("Product", "Name", "Lumira"); }

std::string CKestruneApp::GetProgramVersion() { return "1.0.0." + std::to_string(kBuildNumber); }

CString CKestruneApp::GetAlbumFolderName(BOOL plural) {
  CString name;
  if (!name.LoadString(plural ? 12181 : 12180)) name = plural ? "My photo albums" : "Photo album";
  return name;
}

CString CKestruneApp::GetRegistrationName() { return GetInstallSetting("Product", "RegistrationName", "Lumira"); }

const std::string& CKestruneApp::GetUserFolder(const char* key) const {
  static const std::string none;
  auto it = m_userFolders.find(key ? key : "");
  return it == m_userFolders.end() ? none : it->second;
}

std::string CKestruneApp::GetBurnDataFolder() {
  RvOSAL::RvPath folder;
  GetConfigurationManager()->GetCommonFilePath(folder, "My BurnData", CConfigurationManager::kItemFolder);
  const std::string path = KestruneAppFoldersWithBackslash(folder.GetFullPathString().GetString());
  return MakeFolder(GetConfigurationManager(), path) ? path : std::string();
}

void CKestruneApp::SetUpFolders() {
  CConfigurationManager* manager = GetConfigurationManager();
  CRVIniFile user;
  manager->GetUserSettings(user);

  m_tempFolder = KestruneAppFoldersWithBackslash(user.GetString("Path", "Temp", "").GetString());
  if (m_tempFolder.empty() || !MakeFolder(manager, m_tempFolder)) {
    m_tempFolder = SpecialFolder(CSIDL_APPDATA) + "Lumira\\";
    MakeFolder(manager, m_tempFolder);
  }
  // Folders that have no place of their own go below the program's data.
  const std::string base = KestruneAppFoldersWithBackslash(manager->GetDataFolder().GetFullPathString().GetString());

  auto settle = [&](const char* key, const std::string& fallback) {
    std::string folder = KestruneAppFoldersWithBackslash(user.GetString("Path", key, fallback.c_str()).GetString());
    // A folder the user chose elsewhere and that cannot be made any more
    // (a drive gone) gives way to the default; the default stays unmade.
    if (folder.empty() ||
        (folder != fallback && GetFileAttributes(folder.c_str()) == INVALID_FILE_ATTRIBUTES && !MakeFolder(manager, folder)))
      folder = fallback;
    user.WriteString("Path", key, folder.c_str());
    m_userFolders[key] = folder;
  };
  for (const MediaFolder& media : kMediaFolders) {
    const std::string special = SpecialFolder(media.csidl);
    settle(media.key, special.empty() ? base + media.key + "\\" : special);
  }
  const std::string& pictures = m_userFolders["My Photos"];
  settle("Library", pictures.empty() ? base + "Library\\" : pictures + "My photo albums\\");
  user.Flush();
}

CString CKestruneApp::GetVersionNumber() { return CString(GetProgramVersion().c_str()); }

bool CKestruneApp::IsRecycleBinUsed() { return ::IsRecycleBinUsed(); }

void CKestruneApp::GetOperatingSystem(CString& name, DWORD& major, DWORD& minor, DWORD& servicePackMajor,
                                      DWORD& servicePackMinor) {
  GetWindowsVersionName(name, major, minor, servicePackMajor, servicePackMinor);
}

CString CKestruneApp::GetProcessorArchitectureName() { return ::GetProcessorArchitectureName(); }

UINT CKestruneApp::GetProcessorCount() { return static_cast<UINT>(::GetProcessorCount()); }

DWORD CKestruneApp::GetProcessorMHz() { return ::GetProcessorMHz(); }

CString CKestruneApp::GetProcessorVendor() { return ::GetProcessorVendor(); }

DWORD CKestruneApp::GetPhysicalMemoryMB() { return ::GetPhysicalMemoryMB(true); }
