#include "foundation/ini/CheckFileAccess.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/files/PathConversion.h"

namespace fs = std::filesystem;

namespace {

// The permission bits do not say what the current user may do (owner,
// group membership, the super-user), so the check asks the file system by
// opening: nothing is written to a file, and a folder's write test makes
// and removes an empty file of its own.
bool CanOpenFile(const std::string& path, std::ios::openmode mode) {
  std::fstream f(path, mode | std::ios::binary);
  return f.is_open();
}

bool CanAddToFolder(const std::string& folder) {
  static std::atomic<unsigned> counter{0};
  const fs::path probe = fs::path(folder) / (".lumira-access-" + std::to_string(counter++) + ".tmp");
  {
    std::ofstream f(probe, std::ios::binary | std::ios::app);
    if (!f.is_open()) return false;
  }
  std::error_code ec;
  fs::remove(probe, ec);
  return true;
}

bool CanListFolder(const std::string& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  return !ec;
}

}  // namespace

int CheckFileAccess(LPCSTR path, DWORD wanted) {
  if (!path) return FILE_ACCESS_UNDETERMINED;
  std::string windowsPath = path;
  if (windowsPath.size() > 3)
    while (windowsPath.size() > 3 && (windowsPath.back() == '\\' || windowsPath.back() == '/')) windowsPath.pop_back();
  std::string linuxPath;
  if (!platform::ResolveLinuxPath(windowsPath, linuxPath)) return FILE_ACCESS_UNDETERMINED;
  std::error_code ec;
  const auto status = fs::status(linuxPath, ec);
  if (!fs::exists(status)) return windowsPath.size() > 3 ? FILE_ACCESS_NOT_FOUND : FILE_ACCESS_UNDETERMINED;
  const bool folder = fs::is_directory(status);
  bool allowed = true;
  if (folder) {
    if (wanted & FILE_ACCESS_READ) allowed = allowed && CanListFolder(linuxPath);
    if (wanted & (FILE_ACCESS_WRITE | FILE_ACCESS_ADD_FILES)) allowed = allowed && CanAddToFolder(linuxPath);
    if (wanted & FILE_ACCESS_EXECUTE) allowed = allowed && CanListFolder(linuxPath);
  } else {
    if (wanted & FILE_ACCESS_READ) allowed = allowed && CanOpenFile(linuxPath, std::ios::in);
    if (wanted & (FILE_ACCESS_WRITE | FILE_ACCESS_ADD_FILES))
      allowed = allowed && CanOpenFile(linuxPath, std::ios::in | std::ios::out);
    if (wanted & FILE_ACCESS_EXECUTE) {
      const auto p = status.permissions();
      allowed = allowed && (p & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none;
    }
  }
  return allowed ? FILE_ACCESS_ALLOWED : FILE_ACCESS_DENIED;
}
