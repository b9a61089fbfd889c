// The installed skins (the program's own and the user's), the skin menu,
// the check that a skin holds the files the program needs, and the four
// bitmaps the video windows draw.
#include <algorithm>

#include "app/core/CKestruneApp.h"
#include "app/core/CPathInfo.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/usage/CCRMDataManager.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/CMenu.h"

namespace {

// What a skin must hold for the program to draw its windows, relative to
// the skin folder.
constexpr const char* kRequiredSkinFiles[] = {
    "Surface.ini",
    "RVGUI\\Templates.ini",
    "RVGUI\\Dialogs\\MainDlg.ini",
    "RVGUI\\Dialogs\\MainMenu.ini",
};

constexpr const char* kVideoBitmaps[CKestruneApp::kSkinVideoBitmapCount] = {"videobg1", "videobg2", "videoMO",
                                                                               "videofgNE"};
constexpr UINT kFirstSkinCommand = 3780;
constexpr UINT kLastSkinCommand = 3798;
constexpr UINT kSkinGalleryCommand = 3799;

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string WithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

// Skins of one root folder whose "surface.ini" opens and does not hide the
// skin from the menu.
void ScanRoot(const std::string& root, std::vector<std::unique_ptr<CPathInfo>>& skins) {
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile((root + "*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    // A linked folder is not followed: a skin is a folder of its own.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
        name == "." || name == "..")
      continue;
    CRVIniFile surface;
    if (!surface.CRVIniFileOpen((root + name + "\\surface.ini").c_str()) || !surface.IsOpen()) continue;
    if (surface.GetInt("About", "Hide_Menu", 0) != 0) continue;
    auto entry = std::make_unique<CPathInfo>(surface.GetString("About", "SkinName", name.c_str()).GetString(),
                                             root + name + "\\", surface.GetInt("About", "INSTALL_IDX", 0));
    // Sorted by name without regard to case; a new entry goes before the
    // first whose name is not smaller.
    auto at = std::find_if(skins.begin(), skins.end(), [&](const std::unique_ptr<CPathInfo>& other) {
      return _stricmp(other->GetName().c_str(), entry->GetName().c_str()) >= 0;
    });
    skins.insert(at, std::move(entry));
  } while (FindNextFile(find, &found));
  FindClose(find);
}

}  // namespace

std::string CKestruneApp::GetUserSkinRoot() {
  const std::string data = platform::SpecialLinuxFolder(CSIDL_LOCAL_APPDATA);
  return data.empty() ? std::string() : WithBackslash(platform::ToDrivePath(data)) + "Lumira\\Skins\\";
}

void CKestruneApp::ScanSkins() {
  m_installedSkins.clear();
  ScanRoot(platform::GetProgramDataFolder() + "\\Skins\\", m_installedSkins);
  const std::string user = GetUserSkinRoot();
  if (!user.empty()) ScanRoot(user, m_installedSkins);
}

const char* CKestruneApp::GetSkinListFolder(int index) const {
  if (index < 0 || index >= static_cast<int>(m_installedSkins.size())) return nullptr;
  return m_installedSkins[static_cast<size_t>(index)]->GetFolder().c_str();
}

BOOL CKestruneApp::SelectSkin(int index) {
  const char* folder = GetSkinListFolder(index);
  if (!folder || _stricmp(folder, m_skinFolder.c_str()) == 0) return FALSE;
  return SwitchToSkin(folder);
}

BOOL CKestruneApp::SwitchToSkin(const char* folder) {
  if (!folder || !*folder) return FALSE;
  const std::string wanted = WithBackslash(folder);
  const std::string missing = FindMissingSkinFile(wanted);
  if (!missing.empty()) {
    CString text;
    text.Format("The skin in \"%s\" lacks \"%s\".\n\nThe current skin stays.", wanted.c_str(), missing.c_str());
    DoMessageBox(text, MB_OK | MB_ICONWARNING, IDOK);
    return FALSE;
  }
  CRVIniFile user;
  if (!GetConfigurationManager()->GetUserSettings(user).WriteString("Path", "Skin-Path", wanted.c_str()) ||
      !user.Flush())
    return FALSE;
  m_skinFolder = wanted;
  ValidateSkin();
  m_pendingMode = m_currentMode;
  return TRUE;
}

BOOL CKestruneApp::DeleteSettingSection(LPCSTR section) {
  CRVIniFile file;
  CRVIniFile& settings = GetConfigurationManager()->GetProgramSettings(file);
  if (!section || !settings.HasSection(section)) return TRUE;
  return settings.WriteString(section, nullptr, nullptr) && settings.Flush() ? TRUE : FALSE;
}

BOOL CKestruneApp::BuildSkinMenu(CMenu& menu) {
  ScanSkins();
  const int count = std::min(static_cast<int>(m_installedSkins.size()),
                             static_cast<int>(kLastSkinCommand - kFirstSkinCommand + 1));
  for (int i = 0; i < count; ++i) {
    const CPathInfo& skin = *m_installedSkins[static_cast<size_t>(i)];
    const UINT command = kFirstSkinCommand + static_cast<UINT>(i);
    menu.AppendMenu(MF_STRING, command, skin.GetName().c_str());
    if (_stricmp(skin.GetFolder().c_str(), m_skinFolder.c_str()) == 0) menu.CheckMenuItem(command, MF_CHECKED);
  }
  const CString gallery = GetInstallSetting("SkinGallery", "MenuString", "").Left(100);
  if (!gallery.IsEmpty()) {
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kSkinGalleryCommand, gallery);
  }
  return menu.GetMenuItemCount() > 1 ? TRUE : FALSE;
}

std::string CKestruneApp::FindMissingSkinFile(const std::string& folder) {
  const std::string base = WithBackslash(folder);
  for (const char* file : kRequiredSkinFiles)
    if (base.empty() || !FileExists(base + file)) return file;
  return std::string();
}

BOOL CKestruneApp::ValidateSkin() {
  std::string bare = m_skinFolder;
  while (bare.size() > 3 && bare.back() == '\\') bare.pop_back();
  const DWORD attributes = bare.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(bare.c_str());
  m_skinFolder = attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)
                     ? GetDefaultSkinFolder()
                     : WithBackslash(bare);
  std::string missing = FindMissingSkinFile(m_skinFolder);
  if (!missing.empty() && _stricmp(m_skinFolder.c_str(), GetDefaultSkinFolder().c_str()) != 0) {
    CString text;
    text.Format("The skin in \"%s\" lacks \"%s\".\n\nThe program's own skin is used instead.", m_skinFolder.c_str(),
                missing.c_str());
    DoMessageBox(text, MB_OK | MB_ICONWARNING, IDOK);
    m_skinFolder = GetDefaultSkinFolder();
    missing = FindMissingSkinFile(m_skinFolder);
  }
  if (!missing.empty()) {
    CString text;
    text.Format("\"%s\" not found in the default skin folder\n\"%s\".\n\nPlease reinstall %s.", missing.c_str(),
                m_skinFolder.c_str(), GetProductName().GetString());
    DoMessageBox(text, MB_OK | MB_ICONERROR, IDOK);
    return FALSE;
  }
  std::string name = bare.substr(bare.find_last_of('\\') + 1);
  if (_stricmp(m_skinFolder.c_str(), GetDefaultSkinFolder().c_str()) == 0) name = "Default";
  CCRMDataManager::GetInstance()->SetSkinName(name.c_str());
  LoadSkinVideoBitmaps(m_skinFolder.c_str());
  return TRUE;
}

BOOL CKestruneApp::LoadSkinBitmap(const char* name, const char* folder, const char* extension, CRV_DIB** out,
                                  BOOL showError) {
  if (!out || !name || !folder) return FALSE;
  *out = nullptr;
  const std::string path = WithBackslash(folder) + name + (extension ? extension : "");
  auto bitmap = std::make_unique<CRV_DIB>();
  if (!bitmap->LoadFromFile(path.c_str())) {
    if (showError) {
      CString text;
      text.Format("Could not find \"%s\" in the skin folder\n\"%s\".\n", name, folder);
      DoMessageBox(text, MB_OK | MB_ICONERROR, IDOK);
    }
    return FALSE;
  }
  *out = bitmap.release();
  return TRUE;
}

BOOL CKestruneApp::LoadSkinVideoBitmaps(const char* folder) {
  ReleaseSkinVideoBitmaps();
  // The video windows that draw these pictures are optional parts of a
  // skin: each picture the skin lacks is taken from the default skin, and
  // one missing there too is simply not drawn.
  const std::string own = WithBackslash(folder && *folder ? std::string(folder) : GetDefaultSkinFolder());
  BOOL all = TRUE;
  for (int i = 0; i < kSkinVideoBitmapCount; ++i) {
    const std::string file = std::string(kVideoBitmaps[i]) + ".jpg";
    const std::string from = FileExists(own + file) ? own : GetDefaultSkinFolder();
    if (!FileExists(from + file) || !LoadSkinBitmap(kVideoBitmaps[i], from.c_str(), ".jpg", &m_skinVideoBitmaps[i], FALSE))
      all = FALSE;
  }
  return all;
}

void CKestruneApp::ReleaseSkinVideoBitmaps() {
  for (CRV_DIB*& bitmap : m_skinVideoBitmaps) {
    delete bitmap;
    bitmap = nullptr;
  }
}

CRV_DIB* CKestruneApp::GetSkinVideoBitmap(int index) const {
  return index >= 0 && index < kSkinVideoBitmapCount ? m_skinVideoBitmaps[index] : nullptr;
}

RvOSAL::RvPath CKestruneApp::GetHelpWizardIniPath() const {
  const std::string own = WithBackslash(m_skinFolder) + "helpwizard.ini";
  if (!m_skinFolder.empty() && FileExists(own)) return RvOSAL::RvPath(own.c_str());
  return RvOSAL::RvPath((GetDefaultSkinFolder() + "helpwizard.ini").c_str());
}
