/*
 * Creates an empty file under a random name and returns its path with the file closed, so the
 * caller opens it again by name.
 */
#include "platform/files/UniqueFile.h"

#include <stdlib.h>
#include <unistd.h>

#include <vector>

namespace platform {

std::string CreateUniqueFile(const std::string& folder, const std::string& prefix, const std::string& suffix) {
  if (folder.empty()) return {};
  std::string pattern = folder;
  if (pattern.back() != '/') pattern.push_back('/');
  pattern += prefix + "XXXXXX" + suffix;
  // mkstemps writes the random characters over the X's, so it needs a writable buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemps creates with O_EXCL and mode 0600.
  const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return {};
  ::close(fd);
  return std::string(name.data());
}

}  // namespace platform
