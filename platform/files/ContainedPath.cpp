/*
 * Resolves a path and its folder to canonical form and accepts the path when, seen from the
 * folder, it does not lead upwards. ResolveFileInsideFolder demands an existing regular file; the
 * two folder list checks share Contained and also take targets that do not exist yet. The output
 * path is written only on success.
 */
#include "platform/files/ContainedPath.h"

#include <filesystem>
#include <system_error>

#include "platform/files/PathConversion.h"

namespace platform {

bool ResolveFileInsideFolder(const std::string& folder, const std::string& relative, std::string& drivePath) {
  if (folder.empty() || relative.empty()) return false;
  std::string linuxFolder;
  std::string linuxFile;
  if (!ToLinuxPath(folder, linuxFolder)) return false;
  if (!ResolveLinuxPath(folder + "\\" + relative, linuxFile)) return false;
  std::error_code error;
  const std::filesystem::path root = std::filesystem::canonical(linuxFolder, error);
  if (error) return false;
  const std::filesystem::path target = std::filesystem::canonical(linuxFile, error);
  if (error || !std::filesystem::is_regular_file(target, error)) return false;
  // Compared by whole elements, not characters: under the root /a/b, /a/b/c gives c, while /a/bc
  // gives ../bc and is refused.
  const std::filesystem::path inside = target.lexically_relative(root);
  if (inside.empty() || *inside.begin() == "..") return false;
  drivePath = ToDrivePath(target.string());
  return true;
}

namespace {

enum class Reach { kBelow, kVisible };

bool Contained(const std::string& path, const std::vector<std::string>& folders, Reach reach, std::string& resolved) {
  std::string linuxPath;
  if (path.empty() || !ResolveLinuxPath(path, linuxPath)) return false;
  std::error_code error;
  const std::filesystem::path target = std::filesystem::weakly_canonical(linuxPath, error);
  if (error) return false;
  for (const std::string& folder : folders) {
    std::string linuxFolder;
    if (folder.empty() || !ResolveLinuxPath(folder, linuxFolder)) continue;
    const std::filesystem::path root = std::filesystem::canonical(linuxFolder, error);
    // A folder that resolves to the file system root would contain every path, so it grants
    // nothing. A folder that cannot be resolved is passed over and the next one is tried.
    if (error || root == root.root_path()) continue;
    const std::filesystem::path inside = target.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") continue;
    // The path is the folder itself. It is kept apart from the hidden test, which would take the
    // "." for a hidden name.
    if (inside == ".") {
      if (reach == Reach::kBelow) continue;
    } else if (reach == Reach::kVisible) {
      bool hidden = false;
      for (const auto& part : inside) hidden = hidden || part.native().front() == '.';
      if (hidden) continue;
    }
    resolved = ToDrivePath(target.string());
    return true;
  }
  return false;
}

}  // namespace

bool PathInsideFolders(const std::string& path, const std::vector<std::string>& folders, std::string& resolved) {
  return Contained(path, folders, Reach::kBelow, resolved);
}

bool PathVisibleInsideFolders(const std::string& path, const std::vector<std::string>& folders, std::string& resolved) {
  return Contained(path, folders, Reach::kVisible, resolved);
}

std::string ResolvedLinuxPath(const std::string& path) {
  std::string linuxPath;
  if (path.empty() || !ResolveLinuxPath(path, linuxPath)) return {};
  std::error_code error;
  const std::filesystem::path target = std::filesystem::weakly_canonical(linuxPath, error);
  return error ? std::string() : target.string();
}

bool EntryExists(const std::string& path) {
  std::string linuxPath;
  if (path.empty() || !ResolveLinuxPath(path, linuxPath)) return false;
  std::error_code error;
  // An error other than absence also gives a type other than not_found, so an entry that cannot be
  // examined counts as present.
  return std::filesystem::symlink_status(linuxPath, error).type() != std::filesystem::file_type::not_found;
}

}  // namespace platform
