#include "platform/files/SpecialFolders.h"

#include "platform/base/ProgramFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/base/WinError.h"
#include "platform/files/FileSupport.h"
#include "platform/files/PathConversion.h"

namespace platform {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value == '/' ? std::string(value) : std::string();
}

std::string Home() {
  std::string home = Environment("HOME");
  return home.empty() ? std::string("/") : home;
}

std::string ConfigHome() {
  const std::string v = Environment("XDG_CONFIG_HOME");
  return v.empty() ? Home() + "/.config" : v;
}

std::string DataHome() {
  const std::string v = Environment("XDG_DATA_HOME");
  return v.empty() ? Home() + "/.local/share" : v;
}

std::string CacheHome() {
  const std::string v = Environment("XDG_CACHE_HOME");
  return v.empty() ? Home() + "/.cache" : v;
}

// One folder of user-dirs.dirs: lines such as XDG_PICTURES_DIR="$HOME/Pictures".
// The usual English folder under the home when the file does not name it.
std::string UserDir(const char* key, const char* fallback) {
  std::ifstream in(ConfigHome() + "/user-dirs.dirs");
  const std::string prefix = std::string(key) + "=";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::string value = line.substr(prefix.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
    if (value.empty() || value[0] != '/') break;
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    return value;
  }
  return Home() + "/" + fallback;
}

// Folders that always exist on Windows are made when missing.
bool AlwaysPresent(int csidl) {
  return csidl == CSIDL_APPDATA || csidl == CSIDL_LOCAL_APPDATA || csidl == CSIDL_COMMON_APPDATA ||
         csidl == CSIDL_PROFILE || csidl == CSIDL_INTERNET_CACHE;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

HRESULT FolderPath(int csidl, bool create, LPSTR path) {
  if (!path) return E_INVALIDARG;
  path[0] = '\0';
  const int folder = csidl & ~CSIDL_FLAG_MASK;
  const std::string linux = SpecialLinuxFolder(folder);
  if (linux.empty()) return E_FAIL;
  if (!IsFolder(linux)) {
    if (!create && !AlwaysPresent(folder)) return E_FAIL;
    std::error_code ec;
    std::filesystem::create_directories(linux, ec);
    if (!IsFolder(linux)) return E_FAIL;
  }
  const std::string drive = ToDrivePath(linux);
  if (drive.size() >= MAX_PATH) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
  std::memcpy(path, drive.c_str(), drive.size() + 1);
  return S_OK;
}

std::vector<std::string> SearchPath(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  const std::string list = value && *value ? value : fallback;
  std::vector<std::string> folders;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t end = list.find(':', start);
    const std::string folder = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!folder.empty() && folder.front() == '/') folders.push_back(folder);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return folders;
}

}  // namespace

std::vector<std::string> DesktopDataFolders() { return SearchPath("XDG_DATA_DIRS", "/usr/local/share:/usr/share"); }

std::vector<std::string> DesktopConfigFolders() { return SearchPath("XDG_CONFIG_DIRS", "/etc/xdg"); }

std::string SpecialLinuxFolder(int csidl) {
  switch (csidl) {
    case CSIDL_APPDATA: return ConfigHome();
    case CSIDL_LOCAL_APPDATA: return DataHome();
    case CSIDL_COMMON_APPDATA: {
      const std::string shared = Environment("LUMIRA_COMMON_DIR");
      return shared.empty() ? DataHome() + "/lumira/common" : shared;
    }
    case CSIDL_PERSONAL: return UserDir("XDG_DOCUMENTS_DIR", "Documents");
    case CSIDL_MYPICTURES: return UserDir("XDG_PICTURES_DIR", "Pictures");
    case CSIDL_MYMUSIC: return UserDir("XDG_MUSIC_DIR", "Music");
    case CSIDL_MYVIDEO: return UserDir("XDG_VIDEOS_DIR", "Videos");
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: return UserDir("XDG_DESKTOP_DIR", "Desktop");
    case CSIDL_TEMPLATES: return UserDir("XDG_TEMPLATES_DIR", "Templates");
    case CSIDL_COMMON_DOCUMENTS: return UserDir("XDG_PUBLICSHARE_DIR", "Public");
    case CSIDL_PROFILE: return Home();
    case CSIDL_FONTS: return DataHome() + "/fonts";
    case CSIDL_INTERNET_CACHE: return CacheHome();
    default: return {};
  }
}

std::string ExpandHomeFolder(std::string_view typed) {
  if (typed != "~" && typed.substr(0, 2) != "~/") return std::string(typed);
  std::string home = Home();
  if (home.size() > 1 && home.back() == '/') home.pop_back();
  if (typed.size() <= 2) return home;
  return (home == "/" ? std::string() : home) + std::string(typed.substr(1));
}

std::string TemporaryLinuxFolder() {
  std::string temp = Environment("TMPDIR");
  while (temp.size() > 1 && temp.back() == '/') temp.pop_back();
  // A relative or missing folder would put the temporary files wherever
  // the program happens to run, or nowhere.
  std::error_code error;
  if (temp.empty() || temp[0] != '/' || !std::filesystem::is_directory(temp, error)) return "/tmp";
  return temp;
}

namespace {

// `folder` made where missing; true when it is the user's own folder that
// no one else may enter.
bool OwnPrivateFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) return false;
  return (status.st_mode & 077) == 0 || ::chmod(folder.c_str(), 0700) == 0;
}

}  // namespace

std::string PrivateTemporaryLinuxFolder() {
  const std::string shared = TemporaryLinuxFolder() + "/lumira-" + std::to_string(::getuid());
  if (OwnPrivateFolder(shared)) return shared;
  const std::string local = SpecialLinuxFolder(CSIDL_LOCAL_APPDATA);
  if (local.empty()) return {};
  std::error_code error;
  std::filesystem::create_directories(local + "/lumira", error);
  const std::string own = local + "/lumira/tmp";
  return OwnPrivateFolder(own) ? own : std::string();
}

namespace {

std::string DriveFolderOrHere(const std::string& folder) {
  return ToDrivePath(folder.empty() ? CurrentLinuxFolder() : folder);
}

}  // namespace

std::string GetProgramFolder() { return DriveFolderOrHere(ProgramLinuxFolder()); }
std::string GetProgramDataFolder() { return DriveFolderOrHere(ProgramDataLinuxFolder()); }
std::string GetProgramModuleFolder() { return DriveFolderOrHere(ProgramModuleLinuxFolder()); }

}  // namespace platform

BOOL SHGetSpecialFolderPath(HWND, LPSTR path, int csidl, BOOL create) {
  return platform::FolderPath(csidl, create, path) == S_OK ? TRUE : FALSE;
}

HRESULT SHGetFolderPath(HWND, int csidl, HANDLE, DWORD, LPSTR path) {
  return platform::FolderPath(csidl, csidl & CSIDL_FLAG_CREATE, path);
}
