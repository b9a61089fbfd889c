/*
 * Queries, creates, renames and removes local files and folders through std::filesystem and POSIX
 * calls. The functions share no state, and the yes-or-no queries fold a system error into false,
 * so a caller cannot tell a missing path from an unreadable one.
 */
#include "platform/files/LocalFiles.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

bool IsLocalFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

bool IsLocalFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

bool LocalPathExists(const std::string& path) {
  std::error_code error;
  // Looks at the entry itself, so a symbolic link whose target is gone still exists here, while
  // IsLocalFile and IsLocalFolder follow the link and return false.
  return !path.empty() && fs::exists(fs::symlink_status(path, error));
}

bool LocalFileSize(const std::string& path, uint64_t& size) {
  std::error_code error;
  const uintmax_t bytes = fs::file_size(path, error);
  if (error) return false;
  size = static_cast<uint64_t>(bytes);
  return true;
}

bool LocalFileTime(const std::string& path, int64_t& seconds) {
  struct stat status {};
  if (path.empty() || ::stat(path.c_str(), &status) != 0) return false;
  seconds = static_cast<int64_t>(status.st_mtime);
  return true;
}

bool MakeLocalFolders(const std::string& path, bool userOnly) {
  if (path.empty()) return false;
  std::error_code error;
  fs::path made;
  // Builds the path level by level: "/a/b" tries "/", "/a", then "/a/b". Levels that are already
  // folders are skipped, so their permissions stay as they were even with userOnly.
  for (const fs::path& part : fs::path(path)) {
    made /= part;
    if (made == made.root_path() || fs::is_directory(made, error)) continue;
    if (!fs::create_directory(made, error)) return false;
    if (userOnly) fs::permissions(made, fs::perms::owner_all, fs::perm_options::replace, error);
  }
  return fs::is_directory(path, error);
}

void MakeLocalFilesPrivate(const std::string& folder) {
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    if (entry.is_regular_file(error))
      fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, error);
}

// A symbolic link is refused, even one leading to a regular file, because its own status is not
// that of a regular file.
bool RemoveLocalFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(fs::symlink_status(path, error)) && fs::remove(path, error);
}

void RemoveLocalTree(const std::string& path) {
  if (path.empty()) return;
  std::error_code error;
  fs::remove_all(path, error);
}

bool RenameLocalPath(const std::string& from, const std::string& to) {
  std::error_code error;
  // rename would replace an existing file, hence the look at the target first; a dangling link
  // there counts as taken too.
  if (from.empty() || to.empty() || fs::exists(fs::symlink_status(to, error))) return false;
  fs::rename(from, to, error);
  return !error;
}

std::string MakeUniqueLocalFolder(const std::string& parent, const std::string& prefix) {
  std::string pattern = parent + "/" + prefix + "XXXXXX";
  // mkdtemp makes the folder with mode 0700 under a name it picks.
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace platform
