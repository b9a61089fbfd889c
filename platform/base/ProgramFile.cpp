/*
 * Finds the program's folders from the link /proc/self/exe. The data and module lookups take the
 * executable's folder and pass it to ProgramFoldersFor, which checks the disk for an installed
 * layout. An unknown executable travels through as an empty string.
 */
#include "platform/base/ProgramFile.h"

#include <filesystem>

namespace platform {

std::string ProgramLinuxFile() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

std::string ProgramLinuxFolder() {
  const std::string file = ProgramLinuxFile();
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos) return {};
  // A file directly below the root keeps "/" as its folder.
  return slash == 0 ? std::string("/") : file.substr(0, slash);
}

ProgramFolders ProgramFoldersFor(const std::string& programFolder) {
  ProgramFolders folders{programFolder, programFolder, programFolder};
  std::string folder = programFolder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const size_t slash = folder.rfind('/');
  // "/usr/bin" gives the prefix "/usr", hence "/usr/share/lumira" and "/usr/lib/lumira"; "/bin"
  // gives an empty prefix and "/share/lumira".
  if (slash == std::string::npos || folder.compare(slash + 1, std::string::npos, "bin") != 0) return folders;
  const std::string prefix = folder.substr(0, slash);
  std::error_code ec;
  if (!std::filesystem::is_directory(prefix + "/share/lumira", ec)) return folders;
  folders.data = prefix + "/share/lumira";
  folders.modules = prefix + "/lib/lumira";
  return folders;
}

std::string ProgramDataLinuxFolder() {
  const std::string folder = ProgramLinuxFolder();
  return folder.empty() ? folder : ProgramFoldersFor(folder).data;
}

std::string ProgramModuleLinuxFolder() {
  const std::string folder = ProgramLinuxFolder();
  return folder.empty() ? folder : ProgramFoldersFor(folder).modules;
}

}  // namespace platform
