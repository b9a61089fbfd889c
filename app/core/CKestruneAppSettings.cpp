// The settings accessors of the application object and the one-time steps
// of the first start of a build.
#include "app/core/CKestruneApp.h"
#include "app/shell/CRegistryHandler.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/ini/CRVIniFileReader.h"
#include "foundation/paths/RvPath.h"
#include "foundation/settings/CDynamicRegistryBase.h"
#include "platform/files/FileApi.h"
#include "skin/controls/defaults/ToolkitDefaults.h"

namespace {

CRVIniFile& ProgramSettings(CConfigurationManager* manager, CRVIniFile& file) {
  return manager->GetProgramSettings(file);
}

}  // namespace

int CKestruneApp::GetSettingInt(LPCSTR section, LPCSTR key, int defaultValue) {
  CRVIniFile file;
  return ProgramSettings(GetConfigurationManager(), file).GetInt(section, key, defaultValue);
}

CString CKestruneApp::GetSettingString(LPCSTR section, LPCSTR key, LPCSTR defaultValue) {
  CRVIniFile file;
  return ProgramSettings(GetConfigurationManager(), file).GetString(section, key, defaultValue);
}

BOOL CKestruneApp::WriteSettingInt(LPCSTR section, LPCSTR key, int value) {
  CRVIniFile file;
  return ProgramSettings(GetConfigurationManager(), file).WriteInt(section, key, value) ? TRUE : FALSE;
}

BOOL CKestruneApp::WriteSettingString(LPCSTR section, LPCSTR key, LPCSTR value) {
  CRVIniFile file;
  return ProgramSettings(GetConfigurationManager(), file).WriteString(section, key, value) ? TRUE : FALSE;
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
  LogSkipped("the settings record of the play, capture and conversion services");
  CDynamicRegistryBase::LoadAll();
  GetRegistryHandler().LoadSettings();
  SetAnimatedControls(GetSettingInt("Setup", "EnableAnimatedControls", 1) != 0);
}

void CKestruneApp::SaveSettings() {
  WriteSettingInt("FirstStart", "BuildCount", kBuildNumber);
  GetRegistryHandler().SaveSettings();
  CDynamicRegistryBase::SaveAll();
  CRVIniFile file;
  ProgramSettings(GetConfigurationManager(), file).Flush();
}
