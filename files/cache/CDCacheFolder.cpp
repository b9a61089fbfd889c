// The folder of the caches of removable media.

#include "files/cache/CDCacheFolder.h"

#include <cstring>
#include <string>
#include <vector>

#include "files/paths/PathTexts.h"
#include "platform/base/CRT.h"
#include "platform/files/Files.h"
#include "platform/registry/Registry.h"

namespace {

constexpr const char* kKey = "SOFTWARE\\Tavik\\Common\\ThumbnailCache\\";
constexpr const char* kValue = "CD-Cache";
constexpr REGSAM kAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;

bool FolderHasEntries(const std::string& folder) {
  std::string pattern = folder;
  if (!pattern.empty() && pattern.back() != '\\') pattern += '\\';
  return FileExists((pattern + "*").c_str()) != FALSE;
}

std::string BaseFolder() {
  char path[MAX_PATH] = {};
  if (SHGetSpecialFolderPathA(nullptr, path, CSIDL_COMMON_APPDATA, TRUE)) return path;
  if (SHGetSpecialFolderPathA(nullptr, path, CSIDL_APPDATA, TRUE)) return path;
  if (GetTempPathA(MAX_PATH, path)) return path;
  return "c:\\";
}

}  // namespace

HKEY OpenThumbnailCacheKey() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, kAccess, &key) == ERROR_SUCCESS) return key;
  // The key belongs to the user who makes it; no other account is given
  // rights on it.
  DWORD disposition = 0;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr, &key,
                      &disposition) == ERROR_SUCCESS)
    return key;
  return nullptr;
}

const char* GetCDCacheFolder() {
  static char folder[MAX_PATH];
  HKEY key = OpenThumbnailCacheKey();
  if (!key) return folder;

  char stored[MAX_PATH] = {};
  DWORD type = 0;
  DWORD size = sizeof(stored) - 1;
  if (RegQueryValueExA(key, kValue, nullptr, &type, reinterpret_cast<BYTE*>(stored), &size) == ERROR_SUCCESS &&
      type == REG_SZ && FolderHasEntries(stored)) {
    SafeCopy(folder, stored, sizeof(folder));
    RegCloseKey(key);
    return folder;
  }

  std::string base = BaseFolder();
  if (base.empty() || base.back() != '\\') base += '\\';
  // Made with the user's own permissions: a cache folder every local user
  // may write lets one user plant pictures for another.
  std::string path = base;
  for (const char* part : {"Tavik\\", "Common\\", "CD-Cache\\"}) {
    path += part;
    CreateDirectoryA(path.c_str(), nullptr);
  }
  if (FolderHasEntries(path)) {
    SafeCopy(folder, path.c_str(), sizeof(folder));
    RegSetValueExA(key, kValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder),
                   static_cast<DWORD>(std::strlen(folder) + 1));
  }
  RegCloseKey(key);
  return folder;
}

int DeleteOldCDCacheFiles() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  char stored[MAX_PATH] = {};
  DWORD type = 0;
  DWORD size = sizeof(stored) - 1;
  const LONG read = RegQueryValueExA(key, kValue, nullptr, &type, reinterpret_cast<BYTE*>(stored), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || type != REG_SZ || !stored[0]) return 0;
  std::string folder = stored;
  if (folder.back() != '\\') folder += '\\';
  // Gathered first: deleting while the search is open could skip entries.
  std::vector<std::string> old;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "CD-*.RVC").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const char* dot = std::strrchr(found.cFileName, '.');
    // The pattern's extension also matches longer ones on some systems.
    if (dot && _stricmp(dot, ".RVC") == 0) old.push_back(folder + found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  int deleted = 0;
  for (const std::string& path : old)
    if (DeleteFileA(path.c_str())) ++deleted;
  return deleted;
}
