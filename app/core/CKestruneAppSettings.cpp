// The settings accessors of the application object and the one-time steps
// of the first start of a build.
#include <algorithm>
#include <cstring>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/core/CPathInfo.h"
#include "app/shell/CRegistryHandler.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/ini/CRVIniFileReader.h"
#include "foundation/paths/RvPath.h"
#include "foundation/settings/CDynamicRegistryBase.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "ui/info/CNotToShowAgainStore.h"

namespace {

CRVIniFile& KestruneAppSettingsProgramSettings(CConfigurationManager* manager, CRVIniFile& file) {
  return manager->GetProgramSettings(file);
}

}  // namespace

int CKestruneApp::GetSettingInt(LPCSTR section, LPCSTR key, int defaultValue) {
  CRVIniFile file;
  return KestruneAppSettingsProgramSettings(GetConfigurationManager(), file).GetInt(section, key, defaultValue);
}

CString CKestruneApp::GetSettingString(LPCSTR section, LPCSTR key, LPCSTR defaultValue) {
  CRVIniFile file;
  return KestruneAppSettingsProgramSettings(GetConfigurationManager(), file).GetString(section, key, defaultValue);
}

BOOL CKestruneApp::WriteSettingInt(LPCSTR section, LPCSTR key, int value) {
  CRVIniFile file;
  return KestruneAppSettingsProgramSettings(GetConfigurationManager(), file).WriteInt(section, key, value) ? TRUE : FALSE;
}

BOOL CKestruneApp::WriteSettingString(LPCSTR section, LPCSTR key, LPCSTR value) {
  CRVIniFile file;
  return KestruneAppSettingsProgramSettings(GetConfigurationManager(), file).WriteString(section, key, value) ? TRUE : FALSE;
}

int CKestruneApp::GetSettingToBuffer(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
  CRVIniFile file;
  return KestruneAppSettingsProgramSettings(GetConfigurationManager(), file).GetStringToBuffer(section, key, defaultValue, buffer, size);
}

UINT CKestruneApp::GetSettingUInt(LPCSTR section, LPCSTR key, UINT defaultValue) {
  CRVIniFile file;
  return KestruneAppSettingsProgramSettings(GetConfigurationManager(), file).GetUInt(section, key, defaultValue);
}

BOOL CKestruneApp::WriteSettingUInt(LPCSTR section, LPCSTR key, UINT value) {
  CRVIniFile file;
  return KestruneAppSettingsProgramSettings(GetConfigurationManager(), file).WriteUInt(section, key, value) ? TRUE : FALSE;
}

double CKestruneApp::GetSettingDouble(LPCSTR section, LPCSTR key, double defaultValue) {
  CRVIniFile file;
  return KestruneAppSettingsProgramSettings(GetConfigurationManager(), file).GetDouble(section, key, defaultValue);
}

BOOL CKestruneApp::WriteSettingDouble(LPCSTR section, LPCSTR key, double value) {
  CRVIniFile file;
  return KestruneAppSettingsProgramSettings(GetConfigurationManager(), file).WriteDouble(section, key, value) ? TRUE : FALSE;
}

BOOL CKestruneApp::GetSettingBinary(LPCSTR section, LPCSTR key, const void* defaultBlock, DWORD defaultSize,
                                    void* buffer, DWORD* size) {
  CRVIniFile file;
  return KestruneAppSettingsProgramSettings(GetConfigurationManager(), file).GetBinary(section, key, buffer, size, defaultBlock,
                                                                    defaultSize)
             ? TRUE
             : FALSE;
}

BOOL CKestruneApp::WriteSettingBinary(LPCSTR section, LPCSTR key, const void* data, DWORD size) {
  CRVIniFile file;
  return KestruneAppSettingsProgramSettings(GetConfigurationManager(), file).WriteBinary(section, key, data, size) ? TRUE : FALSE;
}

int CKestruneApp::GetInstallSettingToBuffer(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                            int size) {
  if (!m_installOpen) {
    if (!buffer || size <= 0) return 0;
    const size_t length = std::min<size_t>(defaultValue ? std::strlen(defaultValue) : 0, static_cast<size_t>(size - 1));
    if (length) std::memcpy(buffer, defaultValue, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
  }
  return m_installSettings.GetStringToBuffer(section, key, defaultValue, buffer, size);
}

int CKestruneApp::GetInstallSettingBool(LPCSTR section, LPCSTR key, int defaultValue) {
  if (!m_installOpen) return defaultValue;
  return m_installSettings.GetInt(section, key, defaultValue);
}

BOOL CKestruneApp::WriteInstallSettingInt(LPCSTR section, LPCSTR key, int value) {
  if (!m_installOpen) return FALSE;
  return m_installSettings.WriteInt(section, key, value) ? TRUE : FALSE;
}

CString CKestruneApp::GetInstallSetting(LPCSTR section, LPCSTR key, LPCSTR defaultValue) {
  if (!m_installOpen) return CString(defaultValue ? defaultValue : "");
  return m_installSettings.GetString(section, key, defaultValue);
}

BOOL CKestruneApp::WriteInstallSetting(LPCSTR section, LPCSTR key, LPCSTR value) {
  if (!m_installOpen) return FALSE;
  return m_installSettings.WriteString(section, key, value) ? TRUE : FALSE;
}

void CKestruneApp::RunFirstStartOfBuild() {
  WriteSettingString("GUI", nullptr, nullptr);
  WriteSettingInt("FirstStart", "RegisteredAutoplay", 0);
  WriteSettingInt("FirstStart", "CheckScreenSize", 0);
  GetRegistryHandler().RegisterWithViewer(true);
  // Cameras found by an older build are looked for again in every profile.
  CStringArray userFiles;
  GetConfigurationManager()->GetAllUserSettingsPaths(userFiles);
  for (INT_PTR i = 0; i < userFiles.GetSize(); ++i) {
    CRVIniFile user;
    if (!user.CRVIniFileOpen(userFiles[i])) continue;
    if (user.HasSection("CAMERALIST")) user.WriteString("CAMERALIST", nullptr, nullptr);
    user.Flush();
  }
  MergeInstallUpdate();
}

void CKestruneApp::MergeInstallUpdate() {
  RvOSAL::RvPath update;
  GetConfigurationManager()->GetCommonFilePath(update, "Install.upd", CConfigurationManager::kItemNothing);
  const CString& path = update.GetFullPathString();
  if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return;
  CRVIniFileReader reader;
  if (reader.Load(path) && m_installOpen && m_installSettings.CopyFromReader(reader)) m_installSettings.Flush();
  // An unreadable update would fail again at every start.
  DeleteFile(path);
}

void CKestruneApp::LoadSettings() {
  GetRegistryHandler().LoadSettings();
  CConfigurationManager* manager = GetConfigurationManager();
  CRVIniFile program, user;
  KestruneAppSettingsProgramSettings(manager, program);
  manager->GetUserSettings(user);
  CAppSettingsRecord::Environment environment;
  // Without a desktop the video limits are those of a 640 x 480 screen.
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  if (width > 0 && height > 0) {
    environment.desktopWidth = width;
    environment.desktopHeight = height;
  }
  environment.picturesFolder = GetUserFolder("My Photos");
  environment.videosFolder = GetUserFolder("My Videos");
  environment.myPhotosFolder = platform::GetProgramDataFolder() + "\\My Photos";
  GetLocalTime(&environment.now);
  m_settings.Load(program, user, environment);
  SetAnimatedControls(m_settings.GetInt("Setup", "EnableAnimatedControls") != 0);
  ChooseSkin(user);
  CDynamicRegistryBase::LoadAll();
}

std::string CKestruneApp::GetDefaultSkinFolder() { return platform::GetProgramDataFolder() + "\\Skins\\Default\\"; }

void CKestruneApp::ChooseSkin(CRVIniFile& user) {
  std::string folder = user.GetString("Path", "Skin-Path", "").GetString();
  if (!folder.empty()) {
    if (folder.back() != '\\') folder += '\\';
  } else {
    // The installed skins in the order of their names; the first of the
    // installation's index wins.
    ScanSkins();
    const int wanted = GetInstallSettingBool("install", "skin", 1);
    folder = GetDefaultSkinFolder();
    for (const auto& skin : m_installedSkins) {
      if (skin->GetInstallIndex() != wanted) continue;
      folder = skin->GetFolder();
      break;
    }
  }
  // A chosen folder that has gone gives way to the default skin.
  std::string bare = folder;
  while (bare.size() > 3 && bare.back() == '\\') bare.pop_back();
  const DWORD attributes = GetFileAttributes(bare.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) folder = GetDefaultSkinFolder();
  m_skinFolder = folder;
}

void CKestruneApp::SaveSettings() {
  WriteSettingInt("FirstStart", "BuildCount", kBuildNumber);
  GetRegistryHandler().SaveSettings();
  CConfigurationManager* manager = GetConfigurationManager();
  CRVIniFile program, user;
  KestruneAppSettingsProgramSettings(manager, program);
  manager->GetUserSettings(user);
  m_settings.Save(program, user);
  // Only a skin the user chose is remembered; the default follows the
  // installation.
  if (!m_skinFolder.empty() && !user.GetString("Path", "Skin-Path", "").IsEmpty())
    user.WriteString("Path", "Skin-Path", m_skinFolder.c_str());
  user.Flush();
  SaveNotToShowAgainAnswers();
  CDynamicRegistryBase::SaveAll();
  program.Flush();
}
