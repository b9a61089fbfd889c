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
  return slash == 0 ? std::string("/") : file.substr(0, slash);
}

}  // namespace platform
