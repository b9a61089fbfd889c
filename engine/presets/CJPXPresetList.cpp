#include "engine/presets/CJPXPresetList.h"

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/paths/RvPath.h"
#include "platform/files/FileApi.h"

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string TitleOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

}  // namespace

std::string CJPXPresetList::GetPresetsFolder() {
  CConfigurationManager* manager = GetConfigurationManager();
  if (!manager) return "";
  RvOSAL::RvPath folder;
  manager->GetDataFilePath(folder, "Presets", CConfigurationManager::kItemFolderCopy);
  std::string path = folder.GetFullPathString().GetString();
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

std::string CJPXPresetList::GetDisplayName(const std::string& presetPath) {
  const std::string title = TitleOf(presetPath);
  CRVIniFile names;
  if (!names.CRVIniFileOpen((FolderOf(presetPath) + "translation.ini").c_str())) return title;
  return names.GetString(title.c_str(), "name", title.c_str()).GetString();
}

void CJPXPresetList::Load(const char* folder) {
  m_items.clear();
  std::string where = folder ? folder : GetPresetsFolder();
  if (where.empty()) return;
  if (where.back() != '\\') where += '\\';
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((where + "*.jpx").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  int id = kFirstId;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::string path = where + found.cFileName;
    m_items.push_back(std::make_unique<CJPXPresetItem>(id++, GetDisplayName(path), path));
  } while (m_items.size() < kMaxPresets && FindNextFile(search, &found));
  FindClose(search);
}

CJPXPresetItem* CJPXPresetList::FindById(int id) {
  for (const auto& item : m_items)
    if (item->GetId() == id) return item.get();
  return nullptr;
}
