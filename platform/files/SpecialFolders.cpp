#include "platform/files/SpecialFolders.h"

#include "platform/base/ProgramFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <utility>
#include <vector>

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

// The lines of user-dirs.dirs, read again only when the file changed: the
// lists ask for the desktop folder at every row they draw.
class UserDirsFile {
 public:
  // The value of `key` as written (quotes taken off); empty when the file
  // does not name it.
  std::string Value(const std::string& key) {
    const std::string path = ConfigHome() + "/user-dirs.dirs";
    struct stat st {};
    const bool present = ::stat(path.c_str(), &st) == 0;
    std::lock_guard guard(m_lock);
    if (!m_read || path != m_path || present != m_present ||
        (present && (st.st_dev != m_stat.st_dev || st.st_ino != m_stat.st_ino || st.st_size != m_stat.st_size ||
                     st.st_mtim.tv_sec != m_stat.st_mtim.tv_sec || st.st_mtim.tv_nsec != m_stat.st_mtim.tv_nsec)))
      Read(path, present, st);
    for (const auto& [name, value] : m_lines)
      if (name == key) return value;
    return {};
  }

 private:
  void Read(const std::string& path, bool present, const struct stat& st) {
    m_read = true;
    m_path = path;
    m_present = present;
    m_stat = st;
    m_lines.clear();
    // A file written within the last moments may be written again within
    // the same tick of the file times, with the same size: it is read
    // again at the next call until it has stood for a while.
    if (present) {
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      if (now.tv_sec - st.st_mtim.tv_sec < 2) m_read = false;
    }
    std::ifstream in(path);
    // A settings file of a few lines: a larger one is read no further.
    for (std::string line; m_lines.size() < 64 && std::getline(in, line);) {
      const size_t equals = line.find('=');
      if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
      std::string value = line.substr(equals + 1);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      m_lines.emplace_back(line.substr(0, equals), value);
    }
  }

  std::mutex m_lock;
  bool m_read = false;
  std::string m_path;
  bool m_present = false;
  struct stat m_stat {};
  std::vector<std::pair<std::string, std::string>> m_lines;
};

// One folder of user-dirs.dirs: lines such as XDG_PICTURES_DIR="$HOME/Pictures".
// The usual English folder under the home when the file does not name it.
std::string UserDir(const char* key, const char* fallback) {
  static UserDirsFile file;
  std::string value = file.Value(key);
  if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
  if (value.empty() || value[0] != '/') return Home() + "/" + fallback;
  while (value.size() > 1 && value.back() == '/') value.pop_back();
  return value;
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
